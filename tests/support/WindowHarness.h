#pragma once

// The main window on fake services, shown and activated; errors that reach
// the default handler are recorded as the user would see them.

#include "app/Alearo_Main.h"
#include "platform/vcl/Application.h"
#include "tests/fakes/FakeServices.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

struct WindowHarness
{
    fakes::FakeServices services;
    std::unique_ptr<alearo::TfrmAlearo> frm;

    // `setUp` prepares the fakes before the window is made.
    explicit WindowHarness(const std::function<void(fakes::FakeServices &)> &setUp = {})
    {
        if (setUp)
            setUp(services);
        vcl::Application::setDefaultHandler([this](const QString &m) { services.dialogsFake.errors << m; });
        frm = std::make_unique<alearo::TfrmAlearo>(services);
        frm->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    }
    ~WindowHarness() { vcl::Application::setDefaultHandler({}); }

    QList<vcl::TBitBtn *> downButtons() const
    {
        QList<vcl::TBitBtn *> down;
        for (vcl::TBitBtn *b : frm->ScrollBox2->findChildren<vcl::TBitBtn *>())
            if (b->isChecked())
                down << b;
        return down;
    }
};
