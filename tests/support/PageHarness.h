#pragma once

// A page on a sheet of its own, with fake services, the window's values and
// a generator whose reseeds come from the fake counter.

#include "pageparts/PageContext.h"
#include "pageparts/TextOpenDialog.h"
#include "platform/PictureClasses.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/TPageControl.h"
#include "platform/vcl/TTimer.h"
#include "tests/fakes/FakeServices.h"

#include <memory>

template <typename Page>
struct PageHarness
{
    fakes::FakeServices services;
    alearo::Random random{[this] { return std::uint32_t(*services.systemInfoFake.highResolutionCounter()); }};
    alearo::WindowValues values;
    alearo::TextOpenDialog txtOD;
    platform::PictureClasses pictureClasses;
    alearo::PageContext context{services, random, [this] { return services.paths().tempDir(); },
                                values,   txtOD,  pictureClasses};
    std::unique_ptr<vcl::TPageControl> pages = std::make_unique<vcl::TPageControl>();
    vcl::TTabSheet *sheet = pages->addSheet(QStringLiteral("sheet"), QStringLiteral("Sheet"));
    Page *page = new Page(context, sheet);

    // Errors the page reports are what the user would see; tests read them.
    vcl::Application::ErrorHandler previousHandler = vcl::Application::setDefaultHandler(
        [this](const QString &message) { services.dialogsFake.error(message); });

    PageHarness()
    {
        pages->resize(660, 510);
        pages->show();
    }
    ~PageHarness() { vcl::Application::setDefaultHandler(std::move(previousHandler)); }

    // Runs `ticks` ticks of a roll, as the timer would.
    static void tick(vcl::TTimer *timer, int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            timer->fire();
    }
};
