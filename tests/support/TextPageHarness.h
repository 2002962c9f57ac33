#pragma once

// The Word and List pages share the window's open dialog; in a test each page
// brings a dialog of its own.

#include "generators/TextListUi.h"
#include "tests/support/PageHarness.h"

template <typename Page>
struct WithOwnDialog : alearo::TextOpenDialog, Page
{
    WithOwnDialog(alearo::PageContext context, vcl::TTabSheet *sheet)
        : Page(context, sheet, *this)
    {
    }
};

template <typename Page>
using TextPageHarness = PageHarness<WithOwnDialog<Page>>;
