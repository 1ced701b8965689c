#pragma once
// The hint a form shows for the control the pointer rests on.
//
// The control is the one under the pointer, or its nearest ancestor, whose ShowHint holds
// (ParentShowHint passing the parent's down); the text is its Hint, or the nearest ancestor's
// that has one. Once the pointer has rested on such a control for HintPause, the hint shows below
// the pointer (above it when there is no room below, and moved sideways to stay on the form) in
// the look's "hintstyle": a box with a "text" part. It goes after HintHidePause, on a press, when
// the pointer moves to a control with another hint or none, or when it leaves the form. Moving to
// another hint while one shows shows the new one at once. A pressed or timed-out hint comes back
// only once the pointer has moved to another hint. Both pauses run on the framework clock.

#include "framework/Clock.h"
#include "framework/Types.h"

#include <QPointer>
#include <QString>

namespace fw {

class TCanvas;
class TCommonCustomForm;
class TControl;

/// The control whose hint shows while the pointer is over AControl, or nullptr: none there
/// shows hints, or it is being designed.
TControl* HintControlOf(TControl* AControl);
/// The hint text of AControl: its Hint, else its nearest ancestor's that has one.
QString HintTextOf(const TControl* AControl);

class THintDisplay {
public:
    /// Milliseconds the pointer rests before the hint shows, and the hint then stays.
    static constexpr double HintPause = 500;
    static constexpr double HintHidePause = 2500;
    /// How far below the pointer's hot spot the hint's top edge goes, clear of the cursor.
    static constexpr float PointerOffset = 20;

    explicit THintDisplay(TCommonCustomForm& AForm);
    ~THintDisplay();
    THintDisplay(const THintDisplay&) = delete;
    THintDisplay& operator=(const THintDisplay&) = delete;

    /// The pointer moved to P (client coordinates) over Hovered (nullptr: nothing there).
    void PointerMoved(TControl* Hovered, const TPointF& P);
    /// A press: the hint goes and stays away while the pointer stays on the same hint.
    void Cancel();
    /// The pointer left the form.
    void Reset();

    bool Showing() const { return FBox != nullptr; }
    /// The text shown or waiting to be shown.
    const QString& Text() const { return FText; }
    /// Where the hint shows, in client coordinates; empty while none does.
    TRectF Bounds() const { return FBounds; }
    /// Draws the hint, when one shows, over whatever the form painted.
    void Paint(TCanvas* ACanvas) const;

private:
    void Show();
    void Hide();
    void StopTimer();
    /// Makes the box from the form's "hintstyle" with the text in it; false without one.
    bool BuildBox();
    /// Places a box of ASize at the pointer, kept on the form.
    TRectF PlaceBox(const TSizeF& ASize) const;

    TCommonCustomForm& FForm;
    QPointer<TControl> FControl;
    QString FText;
    TPointF FPoint;
    TClockEntryId FTimer = 0;
    TControl* FBox = nullptr; // no owner: freed by Hide
    TRectF FBounds;
};

} // namespace fw
