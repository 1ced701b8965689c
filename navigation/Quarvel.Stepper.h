/*
 * Keeps a wizard's progress as a collection of steps and one index, and works out each step's
 * state from the two on request. Changes to a step travel through the collection to the stepper's
 * StepsChanged, which outdates the label fit, applies the natural height and repaints. Next,
 * Previous and clicks ask OnChanging first and end in SetStepIndex, which also moves the bound tab
 * control and raises OnChange. During loading the index is only stored, and Loaded then clamps it
 * and brings height, colours and tab page up to date.
 */
#pragma once
// The stepper: the step indicator of a wizard, a row or column of numbered circles joined by
// lines, with labels and descriptions, showing which steps are done, current, still to come,
// failed or not needed. Next and Previous skip steps that are not needed and ask OnChanging.

#include "controls/Quarvel.ButtonStyle.h"
#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.StyleController.Link.h"

#include "framework/Canvas.h"
#include "framework/Collections.h"
#include "framework/Controls.h"

#include <QString>

#include <memory>

namespace fw {
class TCanvas;
class TFont;
class TMessageBase;
class TTabControl;
} // namespace fw

namespace Quarvel {

class TQuarvelStepper;
class TQuarvelStyleController;

// The enums have a namespace of their own so that Q_NAMESPACE can give it a meta-object; a second
// Q_NAMESPACE for Quarvel itself in another header would define the same one twice. Being inline,
// it lets code in Quarvel use the enums without a prefix.
inline namespace StepperEnums {
Q_NAMESPACE

enum class TQuarvelStepState : uint8_t { stsDone, stsCurrent, stsPending, stsError, stsSkipped };
// Registers the names with the meta-object. For the enums used as properties, this is what ties
// texts such as "sorHorizontal" in the default entries to values.
Q_ENUM_NS(TQuarvelStepState)
enum class TQuarvelStepperOrientation : uint8_t { sorHorizontal, sorVertical };
Q_ENUM_NS(TQuarvelStepperOrientation)
enum class TQuarvelStepperLabels : uint8_t { slAuto, slAll, slCurrent, slNone };
Q_ENUM_NS(TQuarvelStepperLabels)
/// Which steps a click may select.
enum class TQuarvelStepperNavigation : uint8_t { snNone, snDone, snAny };
// snDone allows the steps before the current one, snAny those on both sides; under either,
// disabled and skipped steps stay out of reach.
Q_ENUM_NS(TQuarvelStepperNavigation)

} // namespace StepperEnums

using TQuarvelStepChangingEvent = fw::TEvent<void(fw::TObject* Sender, int32_t NewIndex, bool& Allow)>;

// One step's data. It stores no done or current flag, as that follows from the stepper's index.
// Each setter ignores an equal value and otherwise reports a change. The "default:" entries repeat
// the initial values of the fields below, so change both together.
class TQuarvelStepperItem : public fw::TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(QString Description READ Description WRITE SetDescription)
    Q_PROPERTY(bool Error READ Error WRITE SetError)
    Q_CLASSINFO("default:Error", "false")
    Q_PROPERTY(bool Skipped READ Skipped WRITE SetSkipped)
    Q_CLASSINFO("default:Skipped", "false")
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_CLASSINFO("default:Enabled", "true")
    Q_PROPERTY(qint64 Tag READ Tag WRITE SetTag)
    Q_CLASSINFO("default:Tag", "0")
public:
    TQuarvelStepperItem();
    /// Takes the default label "Step n" from its place once it is in a collection.
    void SetCollection(fw::TCollection* Value) override;
    // Copies the published values from another step and reports a single change.
    void Assign(fw::TPersistent* Source) override;

    const QString& Text() const { return FText; }
    void SetText(const QString& Value);
    /// Second line under the label.
    const QString& Description() const { return FDescription; }
    void SetDescription(const QString& Value);
    /// Shown in the error state, also while current.
    bool Error() const { return FError; }
    void SetError(bool Value);
    /// Not needed: Next and Previous jump over it and clicks ignore it.
    bool Skipped() const { return FSkipped; }
    void SetSkipped(bool Value);
    /// A disabled step is drawn faded and cannot be clicked.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    qint64 Tag() const { return FTag; }
    // Reports a change like the other setters, so setting tags on many steps is better wrapped in
    // one collection update.
    void SetTag(qint64 Value);

protected:
    // Gives the label, or the base class's name while the label is empty.
    QString GetDisplayName() const override;

private:
    // The stepper reads the flags directly and can reach the private text caches.
    friend class TQuarvelStepper;
    QString FText;
    QString FDescription;
    bool FError = false;
    bool FSkipped = false;
    bool FEnabled = true;
    qint64 FTag = 0;
    // Set when the item first joins a collection and not cleared afterwards, so a label the user
    // has emptied is not filled with "Step n" again.
    bool FNamed = false;

    // The last shortened label and description with what they were made from.
    struct TShortened {
        QString Source;
        QString Result;
        // Starts at -1, which no real width equals, so a fresh entry cannot be taken for a match.
        float Width = -1;
        uint64_t FontKey = 0;
    };
    // Mutable, so the cached text can be refreshed through a const item, as when measuring or
    // painting.
    mutable TShortened FShortLabel;
    mutable TShortened FShortDescription;
};

// Typed access to the steps, and the link that carries their changes to the owning stepper.
class TQuarvelStepperItems : public fw::TOwnedCollection {
    Q_OBJECT
public:
    // AOwner should be the stepper: Update looks for one there and does nothing when it finds
    // another type.
    explicit TQuarvelStepperItems(fw::TPersistent* AOwner);
    TQuarvelStepperItem* Add();
    // Adds a step and sets both texts within one update; the collection owns the returned item.
    TQuarvelStepperItem* AddStep(const QString& AText, const QString& ADescription);
    // The stepper's own methods compare the index with Count before they call this.
    TQuarvelStepperItem* GetItem(int32_t Index) const;
    void SetItem(int32_t Index, TQuarvelStepperItem* Value);

protected:
    void Update(fw::TCollectionItem* Item) override;
};

// The control itself. Outside loading its index lies in 0 .. Count, and StepsChanged restores that
// when steps are removed. The "default:" entries mirror the initial values of the private fields
// and must change with them. The Q_MOC_INCLUDE lines bring in full types for properties whose
// classes are only declared ahead in this header.
class TQuarvelStepper : public fw::TControl, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.Types.h")
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_MOC_INCLUDE("framework/TabControl.h")
    Q_PROPERTY(Quarvel::TQuarvelStepperItems* Items READ Items WRITE SetItems)
    Q_PROPERTY(int StepIndex READ StepIndex WRITE SetStepIndex)
    Q_CLASSINFO("default:StepIndex", "0")
    Q_PROPERTY(Quarvel::StepperEnums::TQuarvelStepperOrientation Orientation READ Orientation WRITE SetOrientation)
    Q_CLASSINFO("default:Orientation", "sorHorizontal")
    Q_PROPERTY(Quarvel::StepperEnums::TQuarvelStepperLabels ShowLabels READ ShowLabels WRITE SetShowLabels)
    Q_CLASSINFO("default:ShowLabels", "slAuto")
    Q_PROPERTY(Quarvel::StepperEnums::TQuarvelStepperNavigation Navigation READ Navigation WRITE SetNavigation)
    Q_CLASSINFO("default:Navigation", "snDone")
    Q_PROPERTY(float CircleSize READ CircleSize WRITE SetCircleSize)
    Q_CLASSINFO("default:CircleSize", "28")
    Q_PROPERTY(float LineThickness READ LineThickness WRITE SetLineThickness)
    Q_CLASSINFO("default:LineThickness", "2")
    Q_PROPERTY(float StepSpacing READ StepSpacing WRITE SetStepSpacing)
    Q_CLASSINFO("default:StepSpacing", "24")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle ActiveStyle READ ActiveStyle WRITE SetActiveStyle)
    Q_CLASSINFO("default:ActiveStyle", "bsPrimary")
    Q_PROPERTY(Quarvel::AdvancedButtonEnums::TQuarvelButtonStyle DoneStyle READ DoneStyle WRITE SetDoneStyle)
    Q_CLASSINFO("default:DoneStyle", "bsSuccess")
    Q_PROPERTY(uint ActiveColor READ ActiveColor WRITE SetActiveColor)
    Q_CLASSINFO("default:ActiveColor", "$FF007BFF")
    Q_PROPERTY(uint DoneColor READ DoneColor WRITE SetDoneColor)
    Q_CLASSINFO("default:DoneColor", "$FF28A745")
    Q_PROPERTY(uint PendingColor READ PendingColor WRITE SetPendingColor)
    Q_CLASSINFO("default:PendingColor", "$FFADB5BD")
    Q_PROPERTY(uint ErrorColor READ ErrorColor WRITE SetErrorColor)
    Q_CLASSINFO("default:ErrorColor", "$FFDC3545")
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "$FF212529")
    Q_PROPERTY(QString SkippedText READ SkippedText WRITE SetSkippedText)
    Q_CLASSINFO("default:SkippedText", "Not needed")
    Q_PROPERTY(fw::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(bool AutoHeight READ AutoHeight WRITE SetAutoHeight)
    Q_CLASSINFO("default:AutoHeight", "true")
    Q_PROPERTY(bool FollowStyle READ FollowStyle WRITE SetFollowStyle)
    Q_CLASSINFO("default:FollowStyle", "true")
    Q_PROPERTY(fw::TTabControl* TabControl READ TabControl WRITE SetTabControl)
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelStepChangingEvent OnChanging READ OnChanging WRITE SetOnChanging)
    Q_PROPERTY(fw::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
    Q_CLASSINFO("default:HitTest", "true")
public:
    explicit TQuarvelStepper(fw::TComponent* AOwner);
    ~TQuarvelStepper() override;

    TQuarvelStepperItems* Items() const { return FItems.get(); }
    void SetItems(TQuarvelStepperItems* Value);
    /// Current step, 0 .. Count; Count means finished. Setting it asks no OnChanging.
    int32_t StepIndex() const { return FStepIndex; }
    void SetStepIndex(int32_t Value);
    TQuarvelStepperOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TQuarvelStepperOrientation Value);
    TQuarvelStepperLabels ShowLabels() const { return FShowLabels; }
    void SetShowLabels(TQuarvelStepperLabels Value);
    TQuarvelStepperNavigation Navigation() const { return FNavigation; }
    // Needs no repaint: the mode is read at the next mouse move or release.
    void SetNavigation(TQuarvelStepperNavigation Value) { FNavigation = Value; }
    /// Values below 12 are ignored.
    float CircleSize() const { return FCircleSize; }
    void SetCircleSize(float Value);
    /// Values <= 0 are ignored.
    float LineThickness() const { return FLineThickness; }
    void SetLineThickness(float Value);
    /// Gap between vertical rows; negative values are ignored.
    float StepSpacing() const { return FStepSpacing; }
    void SetStepSpacing(float Value);
    TQuarvelButtonStyle ActiveStyle() const { return FActiveStyle; }
    void SetActiveStyle(TQuarvelButtonStyle Value);
    TQuarvelButtonStyle DoneStyle() const { return FDoneStyle; }
    void SetDoneStyle(TQuarvelButtonStyle Value);
    fw::TAlphaColor ActiveColor() const { return FActiveColor; }
    void SetActiveColor(fw::TAlphaColor Value);
    fw::TAlphaColor DoneColor() const { return FDoneColor; }
    void SetDoneColor(fw::TAlphaColor Value);
    fw::TAlphaColor PendingColor() const { return FPendingColor; }
    void SetPendingColor(fw::TAlphaColor Value);
    fw::TAlphaColor ErrorColor() const { return FErrorColor; }
    void SetErrorColor(fw::TAlphaColor Value);
    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);
    /// Description of skipped steps; empty shows their own Description.
    const QString& SkippedText() const { return FSkippedText; }
    void SetSkippedText(const QString& Value);
    // This is the live font, so changing it in place also re-measures the stepper through
    // FontChanged.
    fw::TFont* Font() const { return FFont.get(); }
    void SetFont(fw::TFont* Value);
    bool AutoHeight() const { return FAutoHeight; }
    // Turning it on applies the natural height at once; turning it off leaves the height as it is.
    void SetAutoHeight(bool Value);
    bool FollowStyle() const { return FFollowStyle; }
    void SetFollowStyle(bool Value);
    /// Its TabIndex follows StepIndex while the step has a page.
    fw::TTabControl* TabControl() const { return FTabControl; }
    // The tab control is not owned. Setting one outside loading shows the page of the current step
    // straight away, and null ends the binding.
    void SetTabControl(fw::TTabControl* Value);
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    TQuarvelStepChangingEvent OnChanging() const { return FOnChanging; }
    void SetOnChanging(const TQuarvelStepChangingEvent& Value) { FOnChanging = Value; }
    fw::TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const fw::TNotifyEvent& Value) { FOnChange = Value; }

    /// The item at StepIndex, nullptr once finished.
    TQuarvelStepperItem* CurrentItem() const;
    bool IsFinished() const;
    TQuarvelStepState StepState(int32_t AIndex) const;
    /// Moves to the next step that is needed (or to the finished position); false at the end or
    /// when OnChanging refuses.
    bool Next();
    // Moves back to the nearest step that is not skipped; false when there is none or OnChanging
    // refuses.
    bool Previous();
    // Answers for clicks only; code may still move anywhere in range through StepIndex.
    bool CanNavigateTo(int32_t AIndex) const;
    /// Clamps StepIndex to the steps, applies the natural height and repaints.
    void StepsChanged();
    void ApplyThemeColors();

    // Geometry, computed from the settings (the label fit is cached until the steps, the font or
    // the width change).
    float LabelLineHeight() const;
    float DescriptionFontSize() const;
    float DescriptionLineHeight() const;
    QString GetDescriptionText(int32_t AIndex) const;
    bool HasAnyDescription() const;
    float GetSlotWidth() const;
    bool LabelsFit() const;
    bool IsLabelShown(int32_t AIndex) const;
    bool IsWideCurrentLabel() const;
    float GetRowExtent(int32_t AIndex) const;
    float GetStepTop(int32_t AIndex) const;
    fw::TPointF GetStepCentre(int32_t AIndex) const;
    // StepsChanged compares this with the present height and applies it when they differ by more
    // than 0.5, if AutoHeight is on.
    float GetNaturalHeight() const;
    // The mouse handlers pass the result to CanNavigateTo, which refuses anything outside 0 ..
    // Count - 1.
    int32_t StepAt(float X, float Y) const;

    fw::TAlphaColor GetActiveStepColor() const;
    fw::TAlphaColor GetDoneStepColor() const;
    fw::TAlphaColor GetPendingStepColor() const;
    fw::TAlphaColor GetStepTextColor() const;
    fw::TAlphaColor GetSubtleTextColor() const;
    static fw::TAlphaColor GetCircleTextColor(fw::TAlphaColor Fill);
    /// The text cut to AMaximum with a trailing ellipsis; empty when not even one character fits.
    static QString EllipsizeLabel(fw::TCanvas* ACanvas, const QString& AText, float AMaximum);

    void Loaded() override;
    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;
    void MouseMove(fw::TShiftState Shift, float X, float Y) override;
    void MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y) override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void DoRootChanged() override;
    // Called by SetStepIndex once everything else is updated. An override has to call this version
    // to keep OnChange working.
    virtual void DoChange();
    void Paint() override;
    // Has the same numbers as the SetSize call in the constructor; keep the two in step.
    fw::TSizeF GetDefaultSize() const override { return { 480, 72 }; }

private:
    void SyncTabControl();
    void PaddingChanged(fw::TObject* Sender);
    void FontChanged(fw::TObject* Sender);
    void HandleStyleChanged(const fw::TMessageBase* Message);
    void StyleControllerChanged(fw::TObject* Sender);
    void ApplyStyleController();
    // Runs user code that may delete the stepper, so callers hold a QPointer and check it before
    // they touch a member again.
    bool AskChanging(int32_t NewIndex);
    fw::TAlphaColor ResolveStyleColor(TQuarvelButtonStyle Style, fw::TAlphaColor Custom) const;
    bool ControllerSetsPending() const;
    bool ControllerSetsText() const;
    float MeasureTextWidth(const QString& AText, fw::TFontStyles AStyle, float ASize) const;
    void DrawConnector(fw::TCanvas* ACanvas, int32_t AIndex);
    void DrawStepCircle(fw::TCanvas* ACanvas, int32_t AIndex);
    void DrawStepLabel(fw::TCanvas* ACanvas, int32_t AIndex);
    bool IsLoading() const;
    bool IsDestroying() const;

    // Owned here. It is already null while the destructor deletes the collection, which is why
    // StepsChanged tests it.
    std::unique_ptr<TQuarvelStepperItems> FItems;
    // The only record of progress. Count is a valid value and means finished; while loading, it
    // may hold any number that was read.
    int32_t FStepIndex = 0;
    TQuarvelStepperOrientation FOrientation = TQuarvelStepperOrientation::sorHorizontal;
    TQuarvelStepperLabels FShowLabels = TQuarvelStepperLabels::slAuto;
    TQuarvelStepperNavigation FNavigation = TQuarvelStepperNavigation::snDone;
    // Stays at 12 or more, as both the setter and the style controller path check that limit.
    float FCircleSize = 28;
    float FLineThickness = 2;
    float FStepSpacing = 24;
    // Becomes bsCustomColour when a style controller supplies an active colour; FDoneStyle follows
    // the same rule with the done colour.
    TQuarvelButtonStyle FActiveStyle = TQuarvelButtonStyle::bsPrimary;
    TQuarvelButtonStyle FDoneStyle = TQuarvelButtonStyle::bsSuccess;
    fw::TAlphaColor FActiveColor = 0xFF007BFF;
    fw::TAlphaColor FDoneColor = 0xFF28A745;
    // There is no style setting beside this one, so a controller's colour simply replaces it.
    fw::TAlphaColor FPendingColor = 0xFFADB5BD;
    fw::TAlphaColor FErrorColor = 0xFFDC3545;
    fw::TAlphaColor FTextColor = 0xFF212529;
    QString FSkippedText = QStringLiteral("Not needed");
    // Owned. Its change handler points at this object, so the destructor detaches it before the
    // members go.
    std::unique_ptr<fw::TFont> FFont;
    bool FAutoHeight = true;
    bool FFollowStyle = true;
    // Not owned; Notification sets it to null when the tab control is removed.
    fw::TTabControl* FTabControl = nullptr;
    // Holds the controller and is given StyleControllerChanged as its handler, which copies the
    // controller's values in again.
    TQuarvelStyleControllerLink FStyleController { this,
        fw::TNotifyEvent(this, &TQuarvelStepper::StyleControllerChanged) };
    TQuarvelStepChangingEvent FOnChanging;
    fw::TNotifyEvent FOnChange;

    // This and FThemeText are filled by ApplyThemeColors and stay 0 until it has run.
    fw::TAlphaColor FThemeBack = 0;
    fw::TAlphaColor FThemeText = 0;
    // Needed by the destructor to unsubscribe from style messages.
    int32_t FStyleChangedID = 0;
    // The step under the last left press, or -1 for none. MouseUp resets it before testing the
    // click, so each press counts for one release.
    int32_t FPressedIndex = -1;
    // True while StepsChanged is applying a height, so that a nested call skips the sizing but
    // still repaints.
    bool FSizing = false;
    // The padding handler found in the constructor. PaddingChanged must go on calling it, or the
    // control would no longer realign.
    fw::TNotifyEvent FInheritedPaddingChange;
    // LabelsFit's answer for the steps and font of FFitGeneration at FFitSlotWidth.
    mutable uint64_t FFitGeneration = 0;
    // Begins at the largest value while the generation begins at 0, so the first comparison fails
    // and the fit gets computed.
    mutable uint64_t FFitCachedGeneration = ~uint64_t(0);
    mutable float FFitSlotWidth = -1;
    // Only means something while both the generation and the slot width match; the initial true is
    // not an answer.
    mutable bool FFitResult = true;
};

// Makes the stepper and its changing event known to the framework; repeated calls do nothing more.
void RegisterStepperClasses();

} // namespace Quarvel
