#pragma once
// The layout section: a header button among the children of a grid. A click collapses or expands
// the controls that follow it in the grid, up to the next section; a "-" or "+" glyph at its left
// edge shows the state. The governed controls, with their layout indices and heights, are kept
// in a text that is streamed with the form.

#include "controls/Quarvel.AdvancedButton.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

namespace fw {
class TLabel;
class TFiler;
} // namespace fw

namespace Quarvel {

class TQuarvelLayout;

using TSectionToggleEvent = fw::TEvent<void(fw::TObject* Sender, bool Expanded)>;

// The class name keeps its double "l": forms store it under this name.
class TQuarvellLayoutSection : public TQuarvelAdvancedButton {
    Q_OBJECT
    Q_PROPERTY(bool IsExpanded READ IsExpanded WRITE SetIsExpanded)
    Q_CLASSINFO("default:IsExpanded", "true")
    Q_PROPERTY(QString SectionTitle READ SectionTitle WRITE SetSectionTitle)
    Q_CLASSINFO("default:SectionTitle", "Section")
    Q_PROPERTY(bool AnimateToggle READ AnimateToggle WRITE SetAnimateToggle)
    Q_CLASSINFO("default:AnimateToggle", "true")
    Q_PROPERTY(Quarvel::TSectionToggleEvent OnToggle READ OnToggle WRITE SetOnToggle)
public:
    explicit TQuarvellLayoutSection(fw::TComponent* AOwner);
    ~TQuarvellLayoutSection() override;

    /// The governed controls are shown. By default true; a change collapses or expands them and
    /// fires OnToggle (while loading only the glyph follows).
    bool IsExpanded() const { return FIsExpanded; }
    void SetIsExpanded(bool Value);
    /// The caption. By default "Section".
    const QString& SectionTitle() const { return FSectionTitle; }
    void SetSectionTitle(const QString& Value);
    /// Stored only; the section does not animate. By default true.
    bool AnimateToggle() const { return FAnimateToggle; }
    void SetAnimateToggle(bool Value) { FAnimateToggle = Value; }
    /// Called with the new state after the controls were collapsed or expanded.
    TSectionToggleEvent OnToggle() const { return FOnToggle; }
    void SetOnToggle(const TSectionToggleEvent& Value) { FOnToggle = Value; }

    /// "Name=Index:Height" entries joined by ";". Assigning stores the text only; Loaded applies
    /// it and every collapse and expand rewrites it.
    const QString& ControlledLayoutIndices() const { return FControlledLayoutIndices; }
    void SetControlledLayoutIndices(const QString& Value) { FControlledLayoutIndices = Value; }

    void Toggle() { SetIsExpanded(!FIsExpanded); }
    void Expand() { SetIsExpanded(true); }
    void Collapse() { SetIsExpanded(false); }
    /// Collects the governed controls again and applies the current state to them.
    void RefreshControlledControls();

    /// The governed controls in child order, as last collected.
    QList<fw::TControl*> ControlledControls() const;
    /// The "-" or "+" label at the left edge (owned, not stored).
    fw::TLabel* ToggleIcon() const { return FToggleIcon; }

    void Click() override;
    void Loaded() override;
    void DefineProperties(fw::TFiler* Filer) override;
    void GetChildren(const TGetChildProc& Proc, fw::TComponent* Root) override;

protected:
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;
    void Paint() override;
    void Resize() override;

private:
    TQuarvelLayout* ParentGrid() const;
    void CreateToggleIcon();
    void UpdateGlyph();
    void RemoveDesignedLabels();
    void CollectControlledControls();
    void CollapseControls();
    void ExpandControls();
    void HideLoadedControls();
    void RefreshParentGrid();
    void BuildControlledText();
    void ApplyControlledText();
    bool IsDesigning() const;

    bool FIsExpanded = true;
    QString FSectionTitle = QStringLiteral("Section");
    bool FAnimateToggle = true;
    TSectionToggleEvent FOnToggle;
    QString FControlledLayoutIndices;

    fw::TLabel* FToggleIcon = nullptr;
    // Siblings, not owned: a sibling freed elsewhere drops out of the list by itself.
    QList<QPointer<fw::TControl>> FControlledControls;
    // Keyed by component, so that a removal notification, which arrives while the control is already
    // half destroyed, still finds its entries.
    QHash<const fw::TComponent*, float> FRecordedHeights;
    QHash<const fw::TComponent*, int32_t> FRecordedIndices;
    bool FRefreshPending = false;
    bool FSectionLoading = true;
    // The governed controls are hidden (or flattened in the designer) and the records hold what
    // they had before; a second collapse keeps those records instead of reading the hidden state.
    bool FControlsCollapsed = false;
};

void RegisterLayoutSectionClasses();

} // namespace Quarvel
