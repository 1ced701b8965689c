/*
 * Holds one process-wide display service, created on first use unless another was installed, with
 * a desktop default that treats the screen as one display.
 */
#include "framework/Displays.h"

#include "framework/Platform.h"

namespace fw {

namespace {

class TDesktopDisplayService final : public IDisplayService {
public:
    bool PlatformHasSafeArea() override { return false; }
    TDisplay DisplayFromForm(const TCommonCustomForm*) override
    {
        const TSizeF Size = ScreenService().GetScreenSize();
        return TDisplay { TRectF(0, 0, Size.Width, Size.Height), TRectF() };
    }
};

std::unique_ptr<IDisplayService>& Slot()
{
    static std::unique_ptr<IDisplayService> Service;
    return Service;
}

} // namespace

IDisplayService& DisplayService()
{
    auto& Service = Slot();
    if (!Service)
        Service = std::make_unique<TDesktopDisplayService>();
    return *Service;
}

void SetDisplayService(std::unique_ptr<IDisplayService> Service)
{
    // Assignment destroys the previous service, so references obtained from DisplayService() must
    // not outlive this call.
    Slot() = std::move(Service);
}

} // namespace fw
