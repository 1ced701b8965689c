// The layout section: which siblings it governs, collapsing and expanding them in the grid, the
// streamed "Name=Index:Height" text and the toggle glyph.

#include "controls/Quarvel.LayoutSection.h"

#include "core/Quarvel.Layout.h"

#include "framework/Animations.h"
#include "framework/Effects.h"
#include "framework/FormStreams.h"
#include "framework/Label.h"
#include "framework/Reflection.h"
#include "framework/TextSettings.h"

#include <cmath>

namespace Quarvel {

namespace {

const QString ExpandedGlyph = QStringLiteral("-");
const QString CollapsedGlyph = QStringLiteral("+");
constexpr float ToggleIconLeft = 4;
constexpr float ToggleIconWidth = 20;
constexpr float ToggleIconFontSize = 14;

QString FormatRecordedHeight(float Height)
{
    return QString::number(double(Height), 'g', 15);
}

} // namespace

void RegisterLayoutSectionClasses()
{
    // The initialiser of a function-local static runs once, so repeated calls register nothing
    // twice.
    static const bool Done = [] {
        fw::RegisterEventType<TSectionToggleEvent>();
        fw::RegisterClass<TQuarvellLayoutSection>();
        return true;
    }();
    (void)Done;
}

// ---------------------------------------------------------------- lifecycle

TQuarvellLayoutSection::TQuarvellLayoutSection(fw::TComponent* AOwner)
    : TQuarvelAdvancedButton(AOwner)
{
    SetButtonStyle(TQuarvelButtonStyle::bsSecondary);
    SetButtonSize(TQuarvelButtonSize::bsDefault);
    SetText(FSectionTitle);
    // The size has to be set before the icon is created, because CreateToggleIcon copies the
    // section's height, here 44, into the label's bounds.
    SetSize(300, 44);
    CreateToggleIcon();
    UpdateGlyph();
}

TQuarvellLayoutSection::~TQuarvellLayoutSection() = default;

bool TQuarvellLayoutSection::IsDesigning() const
{
    return ComponentState().testFlag(fw::csDesigning);
}

void TQuarvellLayoutSection::CreateToggleIcon()
{
    // The label is built in code and marked as not stored, so it is made again by the constructor
    // instead of coming from a stream. FToggleIcon is what RemoveDesignedLabels, Notification and
    // GetChildren compare against to leave it alone.
    auto* Icon = new fw::TLabel(this);
    Icon->SetSubComponent(true);
    Icon->SetStored(false);
    Icon->SetParent(this);
    Icon->SetBounds(ToggleIconLeft, 0, ToggleIconWidth, Height());
    Icon->TextSettings()->SetHorzAlign(fw::TTextAlign::Center);
    Icon->TextSettings()->SetVertAlign(fw::TTextAlign::Center);
    Icon->TextSettings()->Font()->SetSize(ToggleIconFontSize);
    Icon->TextSettings()->Font()->SetStyle(fw::TFontStyles(fw::TFontStyle::fsBold));
    // Size and Style are taken out of the styled settings so that the size 14 and bold set above
    // win over the platform style.
    Icon->SetStyledSettings(Icon->StyledSettings() & ~fw::TStyledSettings(fw::TStyledSetting::Size)
        & ~fw::TStyledSettings(fw::TStyledSetting::Style));
    // Without this the label would take mouse clicks on the glyph, and they would not reach the
    // section itself.
    Icon->SetHitTest(false);
    Icon->SetAnchors(fw::TAnchors(fw::akLeft) | fw::akTop | fw::akBottom);
    Icon->SendToBack();
    FToggleIcon = Icon;
}

void TQuarvellLayoutSection::UpdateGlyph()
{
    if (FToggleIcon)
        FToggleIcon->SetText(FIsExpanded ? ExpandedGlyph : CollapsedGlyph);
}

void TQuarvellLayoutSection::Loaded()
{
    // The steps depend on their order. ApplyControlledText fills FRecordedHeights from the
    // streamed text, and HideLoadedControls needs both those heights and the collected list.
    // FSectionLoading stays set until the end, so a paint in between does not regroup
    // half-restored controls.
    TQuarvelAdvancedButton::Loaded();
    RemoveDesignedLabels();
    if (!FToggleIcon)
        CreateToggleIcon();
    UpdateGlyph();
    ApplyControlledText();
    CollectControlledControls();
    FRecordedIndices.clear();
    // A section saved collapsed keeps the heights its text holds: its controls were stored hidden
    // or flattened, so their loaded heights are not the ones to bring back. An expanded section
    // shows its controls as loaded.
    if (FIsExpanded)
        FRecordedHeights.clear();
    else if (!IsDesigning())
        HideLoadedControls();
    // Has to match the restored state before the pending refresh below: with false here,
    // CollapseControls would discard the heights read from the text and record the present ones
    // instead.
    FControlsCollapsed = !FIsExpanded;
    FSectionLoading = false;
    if (FRefreshPending) {
        FRefreshPending = false;
        RefreshControlledControls();
    }
}

void TQuarvellLayoutSection::RemoveDesignedLabels()
{
    // Runs backwards because each removal shortens the list. The bounds test covers the case where
    // freeing one label takes other children with it and the index now lies past the end.
    for (qsizetype I = Children().size() - 1; I >= 0; --I) {
        if (I >= Children().size())
            continue;
        auto* Label = dynamic_cast<fw::TLabel*>(Children()[I]);
        if (!Label || Label == FToggleIcon)
            continue;
        RemoveObject(Label);
        Label->Free();
    }
}

void TQuarvellLayoutSection::HideLoadedControls()
{
    for (const QPointer<fw::TControl>& C : FControlledControls) {
        if (!C)
            continue;
        // A height from the streamed text takes precedence; the live height is recorded just for
        // controls the text gave none.
        if (!FRecordedHeights.contains(C))
            FRecordedHeights.insert(C, C->Height());
        // Read before hiding and written back after it, so the control keeps its grid place even
        // if the change of visibility disturbs the index.
        const int32_t Index = GetControlLayoutIndex(C);
        FRecordedIndices.insert(C, Index);
        C->SetVisible(false);
        SetControlLayoutIndex(C, Index);
    }
}

void TQuarvellLayoutSection::Resize()
{
    const fw::TLiveGuard<TQuarvellLayoutSection> Alive(this);
    TQuarvelAdvancedButton::Resize();
    if (!Alive)
        return; // its OnResize handler freed it
    if (FToggleIcon)
        FToggleIcon->SetHeight(Height());
}

void TQuarvellLayoutSection::Notification(fw::TComponent* AComponent, fw::TOperation Operation)
{
    TQuarvelAdvancedButton::Notification(AComponent, Operation);
    if (!AComponent || AComponent == FToggleIcon)
        return;
    // Insertions are announced from the base constructor and removals from the base destructor,
    // when a control cannot yet (or no longer) be told from other components: any of them
    // regroups the governed controls at the next paint.
    FRefreshPending = true;
    // The records are keyed by pointer. A key left behind could match a later control created at
    // the same address and give it the wrong height and index.
    if (Operation == fw::TOperation::opRemove) {
        FRecordedHeights.remove(AComponent);
        FRecordedIndices.remove(AComponent);
    }
}

void TQuarvellLayoutSection::Paint()
{
    TQuarvelAdvancedButton::Paint();
    if (!FRefreshPending || FSectionLoading)
        return;
    // Cleared before the refresh, so that a notification arriving while it runs sets the flag
    // again and is handled at the next paint.
    FRefreshPending = false;
    RefreshControlledControls();
}

void TQuarvellLayoutSection::Click()
{
    // The base click may run a handler that frees the section; the guard then turns null and the
    // toggle is skipped. Code run by that click still sees the state from before the toggle.
    QPointer<TQuarvellLayoutSection> Guard(this);
    TQuarvelAdvancedButton::Click();
    if (Guard)
        Toggle();
}

void TQuarvellLayoutSection::GetChildren(const TGetChildProc& Proc, fw::TComponent*)
{
    // Goes through the owned components, not the visual children, and leaves out the toggle icon,
    // effects, animations and badges.
    for (int32_t I = 0; I < ComponentCount(); ++I) {
        fw::TComponent* C = Components(I);
        if (C == FToggleIcon || qobject_cast<fw::TEffect*>(C) || qobject_cast<fw::TAnimation*>(C)
            || qobject_cast<TQuarvelBadge*>(C))
            continue;
        Proc(C);
    }
}

void TQuarvellLayoutSection::DefineProperties(fw::TFiler* Filer)
{
    TQuarvelAdvancedButton::DefineProperties(Filer);
    // Reading just stores the string, since the siblings it names may not be loaded yet; Loaded
    // applies it later. The last argument keeps an empty text out of the stream.
    Filer->DefineProperty(
        QStringLiteral("ControlledLayoutIndices"),
        [this](fw::TReader* Reader) { FControlledLayoutIndices = Reader->ReadString(); },
        [this](fw::TWriter* Writer) { Writer->WriteString(FControlledLayoutIndices); },
        !FControlledLayoutIndices.isEmpty());
}

// ---------------------------------------------------------------- properties

void TQuarvellLayoutSection::SetIsExpanded(bool Value)
{
    // Setting the present value does nothing and raises no event. While loading, the flag and
    // glyph change but the controls are left to Loaded, and OnToggle stays silent. Otherwise the
    // handler runs last, when the siblings have already been collapsed or expanded.
    if (FIsExpanded == Value)
        return;
    FIsExpanded = Value;
    UpdateGlyph();
    if (ComponentState().testFlag(fw::csLoading))
        return;
    if (FIsExpanded)
        ExpandControls();
    else
        CollapseControls();
    if (FOnToggle)
        FOnToggle(this, FIsExpanded);
}

void TQuarvellLayoutSection::SetSectionTitle(const QString& Value)
{
    if (FSectionTitle == Value)
        return;
    FSectionTitle = Value;
    SetText(Value);
}

QList<fw::TControl*> TQuarvellLayoutSection::ControlledControls() const
{
    // The list holds weak pointers; those whose control has been destroyed are left out, so the
    // result can be shorter than the stored list.
    QList<fw::TControl*> Result;
    Result.reserve(FControlledControls.size());
    for (const QPointer<fw::TControl>& C : FControlledControls)
        if (C)
            Result.append(C);
    return Result;
}

// ---------------------------------------------------------------- governing the siblings

TQuarvelLayout* TQuarvellLayoutSection::ParentGrid() const
{
    return dynamic_cast<TQuarvelLayout*>(Parent());
}

void TQuarvellLayoutSection::RefreshControlledControls()
{
    // Applies the current state again to a freshly collected list, so a control added below a
    // collapsed section is collapsed too. OnToggle is not raised.
    CollectControlledControls();
    if (FIsExpanded)
        ExpandControls();
    else
        CollapseControls();
}

void TQuarvellLayoutSection::CollectControlledControls()
{
    FControlledControls.clear();
    TQuarvelLayout* Grid = ParentGrid();
    if (!Grid)
        return;
    // The governed controls are those after this section in the grid's child order, up to the next
    // section. With children A, this, B, C, another section, D, the list becomes B, C. Outside a
    // TQuarvelLayout it stays empty.
    bool AfterSelf = false;
    for (fw::TFmxObject* Child : Grid->Children()) {
        auto* Control = dynamic_cast<fw::TControl*>(Child);
        if (!Control)
            continue;
        if (!AfterSelf) {
            AfterSelf = Control == this;
            continue;
        }
        if (dynamic_cast<TQuarvellLayoutSection*>(Control))
            break;
        FControlledControls.append(Control);
    }
}

void TQuarvellLayoutSection::CollapseControls()
{
    // Collapsing controls that are already hidden must not record their hidden state.
    if (!FControlsCollapsed) {
        // Example at design time: a control 80 high is recorded as 80 and flattened to 0. If a
        // refresh cleared the records on a second pass, it would record 0, and expanding would
        // bring back 0.
        FRecordedHeights.clear();
        FRecordedIndices.clear();
    }
    const bool Designing = IsDesigning();
    for (const QPointer<fw::TControl>& C : FControlledControls) {
        if (!C)
            continue;
        // Tested per control, so one that joins an already collapsed section is recorded now,
        // while the others keep their earlier values.
        if (!FRecordedHeights.contains(C))
            FRecordedHeights.insert(C, C->Height());
        if (!FRecordedIndices.contains(C))
            FRecordedIndices.insert(C, GetControlLayoutIndex(C));
        // At run time a control is hidden and its index written back; at design time it stays
        // visible and is flattened to height 0 instead.
        if (!Designing) {
            C->SetVisible(false);
            SetControlLayoutIndex(C, FRecordedIndices.value(C));
            continue;
        }
        C->SetHeight(0);
        C->SetBounds(C->Position()->X(), C->Position()->Y(), C->Width(), 0);
        C->Repaint();
    }
    FControlsCollapsed = true;
    // Has to follow the loop: the text takes the recorded heights, not the 0 a flattened control
    // now has.
    BuildControlledText();
    RefreshParentGrid();
}

void TQuarvellLayoutSection::ExpandControls()
{
    const bool Designing = IsDesigning();
    for (const QPointer<fw::TControl>& C : FControlledControls) {
        if (!C)
            continue;
        const auto Height = FRecordedHeights.constFind(C);
        // No record means this section has not collapsed the control. It is just made visible at
        // run time, which also shows a governed control that was hidden by other means.
        if (Height == FRecordedHeights.constEnd()) {
            if (!Designing)
                C->SetVisible(true);
            continue;
        }
        if (Designing) {
            C->SetHeight(*Height);
            C->Repaint();
            continue;
        }
        if (const auto Index = FRecordedIndices.constFind(C); Index != FRecordedIndices.constEnd())
            SetControlLayoutIndex(C, *Index);
        C->SetHeight(*Height);
        C->SetVisible(true);
    }
    // Emptied before the text is built, so that BuildControlledText falls back to the live indices
    // and heights just restored.
    FRecordedHeights.clear();
    FRecordedIndices.clear();
    FControlsCollapsed = false;
    BuildControlledText();
    RefreshParentGrid();
}

void TQuarvellLayoutSection::RefreshParentGrid()
{
    TQuarvelLayout* Grid = ParentGrid();
    if (!Grid)
        return;
    // The cached control list has to go before the grid lays itself out again, as the set of
    // visible controls or their heights have just changed.
    Grid->InvalidateControlsCache();
    if (!IsDesigning()) {
        Grid->ForceRefresh();
        Grid->Repaint();
        return;
    }
    Grid->UpdateLayout();
    Grid->InvalidateRect(Grid->LocalRect());
    Grid->Repaint();
    if (auto* RootControl = dynamic_cast<fw::TControl*>(Root())) {
        RootControl->InvalidateRect(RootControl->LocalRect());
        RootControl->Repaint();
    }
}

// ---------------------------------------------------------------- the stored text

void TQuarvellLayoutSection::BuildControlledText()
{
    QString Text;
    for (const QPointer<fw::TControl>& C : FControlledControls) {
        if (!C)
            continue;
        // Recorded values win over live ones, so a collapsed section stores what expanding should
        // bring back. Two controls give, for example, "Edit1=2:80;Memo1=3:120.5".
        const int32_t Index = FRecordedIndices.value(C, GetControlLayoutIndex(C));
        const float Height = FRecordedHeights.value(C, C->Height());
        if (!Text.isEmpty())
            Text += QLatin1Char(';');
        Text += C->Name() + QLatin1Char('=') + QString::number(Index) + QLatin1Char(':') + FormatRecordedHeight(Height);
    }
    FControlledLayoutIndices = Text;
}

void TQuarvellLayoutSection::ApplyControlledText()
{
    TQuarvelLayout* Grid = ParentGrid();
    if (FControlledLayoutIndices.isEmpty() || !Grid)
        return;
    // Each entry stands alone, and a malformed one is skipped without stopping the rest.
    // "Edit1=2:80" sets index 2 and records height 80; "Edit1=2" sets the index alone; "Edit1="
    // fails the number test and changes nothing.
    const QStringList Entries = FControlledLayoutIndices.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& Entry : Entries) {
        const QStringList NameAndPlace = Entry.split(QLatin1Char('='));
        if (NameAndPlace.size() != 2)
            continue;
        const QStringList Place = NameAndPlace[1].split(QLatin1Char(':'));
        bool IndexOk = false;
        const int32_t Index = Place[0].toInt(&IndexOk);
        if (!IndexOk)
            continue;
        fw::TControl* Target = nullptr;
        // Searches all of the grid's child controls, not the governed list, which Loaded collects
        // after this step. The first control with the name is taken.
        for (fw::TFmxObject* Child : Grid->Children()) {
            auto* Control = dynamic_cast<fw::TControl*>(Child);
            if (Control && Control->Name() == NameAndPlace[0]) {
                Target = Control;
                break;
            }
        }
        if (!Target)
            continue;
        // The index takes effect at once, whereas the height is merely recorded for a later
        // expand. If a name occurs twice, the last index but the first readable height counts.
        SetControlLayoutIndex(Target, Index);
        if (Place.size() < 2)
            continue;
        bool HeightOk = false;
        const float Height = float(Place[1].toDouble(&HeightOk));
        // A height that is no finite number is as unreadable as one that is no number at all.
        if (HeightOk && std::isfinite(Height) && !FRecordedHeights.contains(Target))
            FRecordedHeights.insert(Target, Height);
    }
}

} // namespace Quarvel

#include "moc_Quarvel.LayoutSection.cpp"
