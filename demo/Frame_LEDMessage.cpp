/*
 * Drives the LED sign page. The constructor fetches the parts from the stored form, Initialise
 * copies the main sign's settings into the controls once, and from then on the handlers pass the
 * user's changes back to the sign. The sign holds the settings; the page itself keeps only the
 * pass count and the first-visit flag. A new message, the scroll switch and the sign's pause,
 * resume and cycle events end in UpdateSignStatus, which rewrites the status line.
 */
#include "demo/Frame_LEDMessage.h"

#include "demo/FrameParts.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedSwitch.h"
#include "core/Quarvel.Controls.h"
#include "dataviews/Quarvel.LEDMatrix.h"
#include "framework/FormStreams.h"
#include "framework/SysUtils.h"
#include "input/Quarvel.NumericStepper.h"

#include <array>

using namespace Quarvel;

namespace {

// In the order of TQuarvelEmphasisStyle.
constexpr std::array<const char*, 4> LEDEffectButtons { "butPulse", "butGlow", "butColour", "butFlash" };

// One colour choice: the component name of its button and the two colours it gives the main sign,
// written as alpha, red, green and blue bytes.
struct TLEDColours {
    const char* Button;
    fw::TAlphaColor Dots;
    fw::TAlphaColor Emphasis;
};
// Red is the first: a sender that is none of these buttons gets it.
constexpr std::array<TLEDColours, 4> LEDColours { { { "butRed", 0xFFFF3B1F, 0xFFFFB300 },
    { "butGreen", 0xFF2BFF5A, 0xFFFFE14D }, { "butAmber", 0xFFFFB000, 0xFFFF3B1F },
    { "butBlue", 0xFF3FA9FF, 0xFFFFFFFF } } };

// Gives an empty name for a null sender or one that is not a component. An empty name matches no
// button, so the callers keep their default choice.
QString LEDSenderName(fw::TObject* Sender)
{
    const auto* Component = dynamic_cast<fw::TComponent*>(Sender);
    return Component ? Component->Name() : QString();
}

} // namespace

TFR_LEDMessage::TFR_LEDMessage(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    // The parts looked up below come from the stored form, so it has to be read first.
    fw::InitInheritedComponent(this);
    FMain = StoredPart<TQuarvelLEDMatrix>(this, "ledMain");
    FMessage = StoredPart<TQuarvelEdit>(this, "edtMessage");
    FStatus = StoredPart<TQuarvelLabel>(this, "lblLEDStatus");
    FScroll = StoredPart<TQuarvelAdvancedSwitch>(this, "swScroll");
    FDirection = StoredPart<TQuarvelAdvancedSwitch>(this, "swDirection");
    FEmphasise = StoredPart<TQuarvelAdvancedSwitch>(this, "swEmphasise");
    FPause = StoredPart<TQuarvelNumericStepper>(this, "stpPause");
    FSpeed = StoredPart<TQuarvelNumericStepper>(this, "stpSpeed");
}

void TFR_LEDMessage::Initialise()
{
    // Later visits stop here, so a message or setting the user has changed is kept.
    if (FInitialised)
        return;
    FInitialised = true;
    FMain->SetText(QStringLiteral("Welcome to Quarvel \u2665"));
    FMessage->SetText(FMain->Text());
    StoredPart<TQuarvelLEDMatrix>(this, "ledBoard")->SetText(QStringLiteral("14:05 Plat 2"));
    StoredPart<TQuarvelLEDMatrix>(this, "ledTicker")
        ->SetText(QStringLiteral("FTSE \u21910.4%   GBP/USD \u21930.2%   Gold \u21911.1%   Today 18\u00B0C   "
                                 "Coffee \u00A32.80"));
    StoredPart<TQuarvelLEDMatrix>(this, "ledOpen")->SetText(QStringLiteral("OPEN"));
    // The controls take their positions from the sign, so its stored settings need no second copy
    // here.
    FScroll->SetIsOn(FMain->ScrollDisplay());
    FDirection->SetIsOn(FMain->ScrollDirection() == TQuarvelScrollDirection::sdRightToLeft);
    FEmphasise->SetIsOn(FMain->Emphasise());
    FPause->SetValue(FMain->ScrollPauseTime());
    FSpeed->SetValue(FMain->ScrollSpeed());
    UpdateEffectButtons();
    UpdateSignStatus(QStringLiteral("scrolling"));
}

QString TFR_LEDMessage::MovingWord() const
{
    return FMain->ScrollDisplay() ? QStringLiteral("scrolling") : QStringLiteral("still");
}

// Word comes from the caller because a pause cannot be told from ScrollDisplay. The columns are
// read from the sign at each call, so change the sign first.
void TFR_LEDMessage::UpdateSignStatus(const QString& Word)
{
    FStatus->SetText(QStringLiteral("Sign: %1   Passes: %2   Message: %3 dot columns, display: %4")
                         .arg(Word)
                         .arg(FPasses)
                         .arg(FMain->MessageColumns())
                         .arg(FMain->VisibleColumns()));
}

void TFR_LEDMessage::UpdateEffectButtons()
{
    for (size_t I = 0; I < LEDEffectButtons.size(); ++I) {
        auto* Button = dynamic_cast<TQuarvelAdvancedButton*>(FindComponent(QLatin1String(LEDEffectButtons[I])));
        if (!Button)
            continue;
        // The style's number is the button's index: with style 2 current, butColour becomes
        // primary and the other three secondary.
        const bool Current = size_t(FMain->EmphasisStyle()) == I;
        Button->SetButtonStyle(Current ? TQuarvelButtonStyle::bsPrimary : TQuarvelButtonStyle::bsSecondary);
    }
}

void TFR_LEDMessage::butShowClick(fw::TObject* /*Sender*/)
{
    // Reset before the status is written, so a new message starts with "Passes: 0".
    FPasses = 0;
    FMain->SetText(FMessage->Text());
    UpdateSignStatus(MovingWord());
}

void TFR_LEDMessage::swScrollSwitch(fw::TObject* /*Sender*/, bool IsOn)
{
    // Set before the status, since MovingWord reads it back from the sign.
    FMain->SetScrollDisplay(IsOn);
    UpdateSignStatus(MovingWord());
}

void TFR_LEDMessage::swDirectionSwitch(fw::TObject* /*Sender*/, bool IsOn)
{
    FMain->SetScrollDirection(IsOn ? TQuarvelScrollDirection::sdRightToLeft : TQuarvelScrollDirection::sdLeftToRight);
}

void TFR_LEDMessage::swEmphasiseSwitch(fw::TObject* /*Sender*/, bool IsOn)
{
    FMain->SetEmphasise(IsOn);
}

void TFR_LEDMessage::stpPauseChange(fw::TObject* /*Sender*/)
{
    // Rounded before the cast, which alone would cut 2.9999 down to 2.
    FMain->SetScrollPauseTime(int32_t(fw::Round(FPause->Value())));
}

void TFR_LEDMessage::stpSpeedChange(fw::TObject* /*Sender*/)
{
    FMain->SetScrollSpeed(float(FSpeed->Value()));
}

void TFR_LEDMessage::EffectClick(fw::TObject* Sender)
{
    const QString Name = LEDSenderName(Sender);
    TQuarvelEmphasisStyle Style = TQuarvelEmphasisStyle::esPulse;
    // The index of the matching name is cast straight to the style, so butGlow at index 1 gives
    // style 1; an unknown sender leaves esPulse.
    for (size_t I = 0; I < LEDEffectButtons.size(); ++I)
        if (Name == QLatin1String(LEDEffectButtons[I]))
            Style = TQuarvelEmphasisStyle(I);
    FMain->SetEmphasisStyle(Style);
    UpdateEffectButtons();
}

void TFR_LEDMessage::ColourClick(fw::TObject* Sender)
{
    const QString Name = LEDSenderName(Sender);
    const TLEDColours* Chosen = &LEDColours[0];
    for (const TLEDColours& Colours : LEDColours)
        if (Name == QLatin1String(Colours.Button))
            Chosen = &Colours;
    FMain->SetLEDColor(Chosen->Dots);
    FMain->SetEmphasiseColor(Chosen->Emphasis);
}

void TFR_LEDMessage::ledMainScrollPause(fw::TObject* /*Sender*/)
{
    UpdateSignStatus(QStringLiteral("paused"));
}

void TFR_LEDMessage::ledMainScrollResume(fw::TObject* /*Sender*/)
{
    UpdateSignStatus(QStringLiteral("scrolling"));
}

void TFR_LEDMessage::ledMainScrollCycle(fw::TObject* /*Sender*/)
{
    // Counted first, so the status line includes the pass that has just ended.
    ++FPasses;
    UpdateSignStatus(QStringLiteral("scrolling"));
}

#include "moc_Frame_LEDMessage.cpp"
