#pragma once
// The tree view page: a sample tree of HTML nodes with badges, buttons that expand by level, add
// and clear nodes, switches for connectors, borders and automatic height, and a colour-scheme
// choice. The sample is built again on every visit. The stored form is demo/Frame_TreeView.fmx.

#include "framework/Forms.h"

#include <cstdint>

namespace Quarvel {
class TQuarvelAdvancedTreeView;
class TQuarvelComboBox;
class TQuarvelLabel;
class TQuarvelTreeNode;
} // namespace Quarvel

class TFR_TreeView : public fw::TFrame {
    Q_OBJECT
public:
    explicit TFR_TreeView(fw::TComponent* AOwner);

    /// Replaces the tree with the sample, on every visit.
    Q_INVOKABLE void Initialise();

    Q_INVOKABLE void ButtonExpandAllClick(fw::TObject* Sender);
    Q_INVOKABLE void ButtonCollapseAllClick(fw::TObject* Sender);
    Q_INVOKABLE void ButtonExpandLevel1Click(fw::TObject* Sender);
    Q_INVOKABLE void ButtonExpandLevel2Click(fw::TObject* Sender);
    Q_INVOKABLE void ButtonAddNodeClick(fw::TObject* Sender);
    Q_INVOKABLE void ButtonClearNodesClick(fw::TObject* Sender);
    Q_INVOKABLE void swConnectorsSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void swBordersSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void swAutoHeightSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void ComboColorSchemeChange(fw::TObject* Sender);

    /// Nodes added with "Add Root Node" since the frame was made; rebuilding keeps it.
    int32_t AddCounter() const { return FAddCounter; }

private:
    void FTreeViewNodeClick(fw::TObject* Sender, Quarvel::TQuarvelTreeNode* Node);
    void FTreeViewNodeExpand(fw::TObject* Sender, Quarvel::TQuarvelTreeNode* Node, bool Expanded);
    void BuildSampleTree();

    int32_t FAddCounter = 0;
    Quarvel::TQuarvelAdvancedTreeView* FTree = nullptr;
    Quarvel::TQuarvelLabel* FInfo = nullptr;
    Quarvel::TQuarvelComboBox* FScheme = nullptr;
};
