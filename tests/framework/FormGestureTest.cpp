// The form's routing of touch gestures: to the control under the gesture that takes it, and for
// the rest of the gesture to that same control wherever the fingers go.

#include "framework/Forms.h"
#include "framework/Shapes.h"
#include "framework/Touch.h"

#include <gtest/gtest.h>

#include <QList>

namespace {

class TFormGestureRecorder : public fw::TRectangle {
public:
    using fw::TRectangle::TRectangle;
    void CMGesture(fw::TGestureEventInfo& EventInfo) override
    {
        Distances.append(EventInfo.Distance);
        fw::TRectangle::CMGesture(EventInfo);
    }
    QList<int32_t> Distances;
};

fw::TGestureEventInfo FormGestureZoom(float X, float Y, int32_t Distance, fw::TInteractiveGestureFlags Flags = {})
{
    fw::TGestureEventInfo Info;
    Info.GestureID = fw::igiZoom;
    Info.Location = fw::TPointF(X, Y);
    Info.Distance = Distance;
    Info.Flags = Flags;
    return Info;
}

} // namespace

TEST(FormGestureTest, AZoomGoesToTheControlThatTakesItAndStaysThere)
{
    fw::TForm Form { nullptr };
    Form.SetClientSize(400, 300);
    auto* Taker = new TFormGestureRecorder(&Form);
    Taker->SetParent(&Form);
    Taker->SetBounds(0, 0, 200, 200);
    fw::SetInteractiveGestures(Taker, fw::TInteractiveGesture::Zoom);
    auto* Inner = new TFormGestureRecorder(&Form); // under the fingers, but takes no zoom
    Inner->SetParent(Taker);
    Inner->SetBounds(10, 10, 50, 50);
    auto* Other = new TFormGestureRecorder(&Form);
    Other->SetParent(&Form);
    Other->SetBounds(250, 0, 100, 100);

    for (auto Info : { FormGestureZoom(20, 20, 100, fw::gfBegin), FormGestureZoom(300, 50, 150),
             FormGestureZoom(300, 50, 180, fw::gfEnd) })
        Form.Gesture(Info);
    EXPECT_EQ(Taker->Distances, (QList<int32_t> { 100, 150, 180 }));
    EXPECT_TRUE(Inner->Distances.isEmpty());
    EXPECT_TRUE(Other->Distances.isEmpty());

    // Nothing takes it over Other: the control under the fingers hears it and hands it up.
    auto Info = FormGestureZoom(300, 50, 90, fw::gfBegin);
    Form.Gesture(Info);
    EXPECT_EQ(Other->Distances, (QList<int32_t> { 90 }));
}
