// libFuzzer target over ShapeWindowToControls on a whole window instance.
//
// An input is a window of the region fuzzer's kind (fuzz_regions.cpp; the
// first byte, which picks a mode there, is read and ignored), loaded as a
// form on Qt's offscreen platform at the screen's own density and shaped
// whole: scale mode, border test, outline and the region set on the
// window. The region must lie inside the 16-bit box.

#include "fuzzinput.h"

#include "about/transparent.h"
#include "framework/qt/form.h"
#include "framework/qt/windowshape.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QApplication>
#include <QEvent>

#include <cstdint>
#include <optional>

namespace {

using namespace fuzz;

void shapedForm(FuzzedDataProvider &data)
{
    const form::WindowDesc desc = anyWindow(data);
    {
        form::Form window(desc, {});
        Transparent::ShapeWindowToControls(window);
        const std::optional<QRegion> region = win32::GetWindowRgn(window.hWnd());
        require(region.has_value(), "the shaped window has no region");
        checkInsideBox(*region);
        window.unload();
    }
    // The widgets of an unloaded form go at the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    data.ConsumeIntegral<std::uint8_t>();
    shapedForm(data);
    return 0;
}
