#pragma once

#include "platform/NotifyArea.h"

#include <QHash>
#include <QIcon>
#include <QPoint>
#include <QStringList>

#include <map>
#include <utility>

namespace fakes {

// A shell that accepts and refuses as the real one does (an add of a shown
// icon, a modify or a delete of an icon not shown are refused) and records
// every call. send() plays the shell's report of a mouse action.
class FakeNotifyArea : public platform::NotifyArea
{
public:
    struct Call
    {
        std::uint32_t operation;
        platform::NotifyIconData data;
        bool accepted;
    };
    bool hasArea = true;
    bool refuseAdd = false;   // an area that is there but takes no icon
    QList<Call> calls;
    std::map<std::pair<quintptr, std::uint32_t>, platform::NotifyIconData> shown;
    QHash<quintptr, WindowProc> procs;
    QHash<quintptr, QIcon> icons;
    QList<quintptr> foreground;
    QPoint cursor{300, 200};
    static constexpr quintptr kStockIcon = 32517;

    bool available() override { return hasArea; }
    bool shellNotifyIcon(std::uint32_t operation, const platform::NotifyIconData &data) override
    {
        const std::pair key{data.hWnd, data.uID};
        const bool isShown = shown.count(key) != 0;
        bool accepted = false;
        if (operation == 0 && !isShown && hasArea && !refuseAdd && data.hWnd != 0) {
            shown[key] = data;
            accepted = true;
        } else if (operation == 1 && isShown) {
            platform::NotifyIconData &held = shown[key];
            if (data.uFlags & 2)
                held.hIcon = data.hIcon;
            if (data.uFlags & 4)
                held.szTip = data.szTip;
            accepted = true;
        } else if (operation == 2 && isShown) {
            shown.erase(key);
            accepted = true;
        }
        calls.append({operation, data, accepted});
        return accepted;
    }
    WindowProc windowProc(quintptr window) override { return procs.value(window); }
    void setWindowProc(quintptr window, WindowProc proc) override
    {
        if (proc)
            procs.insert(window, std::move(proc));
        else
            procs.remove(window);
    }
    quintptr iconHandle(const QIcon &icon) override
    {
        if (icon.isNull())
            return 0;
        icons.insert(quintptr(icon.cacheKey()), icon);
        return quintptr(icon.cacheKey());
    }
    quintptr loadStockIcon(int id) override { return quintptr(id); }
    void setForegroundWindow(quintptr window) override { foreground << window; }
    QPoint cursorPos() override { return cursor; }

    // The shell reports mouse messages on a shown icon to its window.
    void send(quintptr window, std::uint32_t id, std::initializer_list<std::intptr_t> mouse)
    {
        for (std::intptr_t lParam : mouse) {
            const auto held = shown.find({window, id});
            if (held == shown.end())
                return;
            const std::uint32_t message = held->second.uCallbackMessage;
            if (const WindowProc proc = procs.value(window))
                proc(message, id, lParam);
        }
    }
    bool isShown(quintptr window, std::uint32_t id) const { return shown.count({window, id}) != 0; }
    QString tipOf(quintptr window, std::uint32_t id) const
    {
        const auto held = shown.find({window, id});
        return held == shown.end() ? QString() : QString::fromUtf8(held->second.szTip.data());
    }
};

} // namespace fakes
