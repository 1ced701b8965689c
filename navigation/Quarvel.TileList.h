#pragma once
// The tile list: a light container that lays its visible children out as equal tiles in rows,
// with a column count and a least tile height per breakpoint of its own width, sizes its height
// to the rows, and slides tiles to new places. A run-time dialog lets the user reorder them.

#include "core/Quarvel.CSSHolder.h"
#include "core/Quarvel.Types.h"

#include "framework/Shapes.h"

#include <memory>

namespace fw {
class TForm;
class TListBox;
class TButton;
} // namespace fw

namespace Quarvel {

class TQuarvelStyleController;
class TQuarvelTileList;

/// The settings of one breakpoint.
class TQuarvelTileBreakpointSettings : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(int Columns READ Columns WRITE SetColumns)
    Q_CLASSINFO("default:Columns", "nodefault")
    Q_PROPERTY(bool FitToContainer READ FitToContainer WRITE SetFitToContainer)
    Q_CLASSINFO("default:FitToContainer", "false")
    Q_PROPERTY(float MinimumControlHeight READ MinimumControlHeight WRITE SetMinimumControlHeight)
    Q_CLASSINFO("default:MinimumControlHeight", "nodefault")
public:
    TQuarvelTileBreakpointSettings(TQuarvelTileList* AOwner, int32_t AColumns, float AMinimumControlHeight);
    void Assign(fw::TPersistent* Source) override;

    /// Tiles per row; always written. Raises EArgumentException for 0 or less.
    int32_t Columns() const { return FColumns; }
    void SetColumns(int32_t Value);
    /// Tiles share the height left in the parent below the tile list. By default false.
    bool FitToContainer() const { return FFitToContainer; }
    void SetFitToContainer(bool Value);
    /// The least tile height. Raises EArgumentException for 0 or less.
    float MinimumControlHeight() const { return FMinimumControlHeight; }
    void SetMinimumControlHeight(float Value);

    fw::TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const fw::TNotifyEvent& Value) { FOnChange = Value; }

private:
    void Changed();

    TQuarvelTileList* FOwner = nullptr;
    int32_t FColumns = 3;
    bool FFitToContainer = false;
    float FMinimumControlHeight = 100;
    fw::TNotifyEvent FOnChange;
};

/// The six breakpoints' settings.
class TQuarvelTileBreakpoints : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(Quarvel::TQuarvelTileBreakpointSettings* XS READ XS WRITE SetXS)
    Q_PROPERTY(Quarvel::TQuarvelTileBreakpointSettings* SM READ SM WRITE SetSM)
    Q_PROPERTY(Quarvel::TQuarvelTileBreakpointSettings* MD READ MD WRITE SetMD)
    Q_PROPERTY(Quarvel::TQuarvelTileBreakpointSettings* LG READ LG WRITE SetLG)
    Q_PROPERTY(Quarvel::TQuarvelTileBreakpointSettings* XL READ XL WRITE SetXL)
    Q_PROPERTY(Quarvel::TQuarvelTileBreakpointSettings* XXL READ XXL WRITE SetXXL)
public:
    explicit TQuarvelTileBreakpoints(TQuarvelTileList* AOwner);
    ~TQuarvelTileBreakpoints() override;
    void Assign(fw::TPersistent* Source) override;

    /// 1 column and 120 high at xs, 2 and 110 at sm, then 3, 4, 5, 6 columns 100 high.
    TQuarvelTileBreakpointSettings* XS() const { return FXS.get(); }
    void SetXS(TQuarvelTileBreakpointSettings* Value) { FXS->Assign(Value); }
    TQuarvelTileBreakpointSettings* SM() const { return FSM.get(); }
    void SetSM(TQuarvelTileBreakpointSettings* Value) { FSM->Assign(Value); }
    TQuarvelTileBreakpointSettings* MD() const { return FMD.get(); }
    void SetMD(TQuarvelTileBreakpointSettings* Value) { FMD->Assign(Value); }
    TQuarvelTileBreakpointSettings* LG() const { return FLG.get(); }
    void SetLG(TQuarvelTileBreakpointSettings* Value) { FLG->Assign(Value); }
    TQuarvelTileBreakpointSettings* XL() const { return FXL.get(); }
    void SetXL(TQuarvelTileBreakpointSettings* Value) { FXL->Assign(Value); }
    TQuarvelTileBreakpointSettings* XXL() const { return FXXL.get(); }
    void SetXXL(TQuarvelTileBreakpointSettings* Value) { FXXL->Assign(Value); }

    /// The settings that apply at Width.
    TQuarvelTileBreakpointSettings* GetActiveBreakpoint(float Width) const;

    fw::TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(const fw::TNotifyEvent& Value) { FOnChange = Value; }

private:
    void SettingsChanged(fw::TObject* Sender);

    TQuarvelTileList* FOwner = nullptr;
    std::unique_ptr<TQuarvelTileBreakpointSettings> FXS;
    std::unique_ptr<TQuarvelTileBreakpointSettings> FSM;
    std::unique_ptr<TQuarvelTileBreakpointSettings> FMD;
    std::unique_ptr<TQuarvelTileBreakpointSettings> FLG;
    std::unique_ptr<TQuarvelTileBreakpointSettings> FXL;
    std::unique_ptr<TQuarvelTileBreakpointSettings> FXXL;
    fw::TNotifyEvent FOnChange;
};

class TQuarvelTileList : public fw::TLayout, public TQuarvelCSSClient {
    Q_OBJECT
    Q_MOC_INCLUDE("core/Quarvel.StyleController.h")
    Q_PROPERTY(Quarvel::TQuarvelStyleController* StyleController READ StyleController WRITE SetStyleController)
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
    Q_PROPERTY(Quarvel::TQuarvelTileBreakpoints* Breakpoints READ Breakpoints WRITE SetBreakpoints)
    Q_PROPERTY(float ItemSpacing READ ItemSpacing WRITE SetItemSpacing)
    Q_CLASSINFO("default:ItemSpacing", "8")
    Q_PROPERTY(bool FillLastLine READ FillLastLine WRITE SetFillLastLine)
    Q_CLASSINFO("default:FillLastLine", "false")
    Q_PROPERTY(bool AnimateTiles READ AnimateTiles WRITE SetAnimateTiles)
    Q_CLASSINFO("default:AnimateTiles", "true")
    Q_PROPERTY(fw::TNotifyEvent OnLayoutChanged READ OnLayoutChanged WRITE SetOnLayoutChanged)
public:
    explicit TQuarvelTileList(fw::TComponent* AOwner);
    ~TQuarvelTileList() override;

    /// The theming component whose TileListStyles apply. By default none.
    TQuarvelStyleController* StyleController() const { return FStyleController; }
    void SetStyleController(TQuarvelStyleController* Value);
    /// Columns and least tile heights per breakpoint; assigning copies.
    TQuarvelTileBreakpoints* Breakpoints() const { return FBreakpoints.get(); }
    void SetBreakpoints(TQuarvelTileBreakpoints* Value) { FBreakpoints->Assign(Value); }
    /// Space between tiles; by default 8. Raises EArgumentException below 0.
    float ItemSpacing() const { return FItemSpacing; }
    void SetItemSpacing(float Value);
    /// The tiles of an incomplete last row share the whole width. By default false.
    bool FillLastLine() const { return FFillLastLine; }
    void SetFillLastLine(bool Value);
    /// Tiles slide to their places (not while designing). By default true.
    bool AnimateTiles() const { return FAnimateTiles; }
    void SetAnimateTiles(bool Value) { FAnimateTiles = Value; }
    /// Raised after a pass that placed tiles.
    fw::TNotifyEvent OnLayoutChanged() const { return FOnLayoutChanged; }
    void SetOnLayoutChanged(const fw::TNotifyEvent& Value) { FOnLayoutChanged = Value; }

    /// "xs" to "xxl" for the current width.
    QString CurrentBreakpoint() const;
    /// Runs the layout pass now.
    void RefreshLayout();
    /// A modal window that lets the user reorder the tiles.
    void ShowReorderDialog();

    void Loaded() override;

protected:
    void DoAddObject(fw::TFmxObject* AObject) override;
    void DoRemoveObject(fw::TFmxObject* AObject) override;
    void Resize() override;
    fw::TSizeF GetDefaultSize() const override { return { 400, 400 }; }

private:
    bool IsBusy() const;
    void RequestLayout();
    void LayoutPass();
    void PlaceTile(fw::TControl* Tile, const fw::TRectF& R, bool Animated);
    void BreakpointsChanged(fw::TObject* Sender);
    void StyleControllerChanged(fw::TObject* Sender);
    void ApplyControllerStyles();
    std::unique_ptr<TQuarvelTileBreakpoints> FBreakpoints;
    float FItemSpacing = 8;
    bool FFillLastLine = false;
    bool FAnimateTiles = true;
    bool FResizing = false;
    bool FResizePending = false;
    float FLastWidth = -1;
    QString FLastBreakpoint;
    fw::TNotifyEvent FOnLayoutChanged;
    TQuarvelStyleController* FStyleController = nullptr;
};

/// The reorder window of a tile list: a list of its children and buttons that move the selected
/// one. Made and freed by ShowReorderDialog; built on its own so that it can be driven without
/// the modal loop.
class TQuarvelTileReorderDialog {
public:
    /// The highlight's name; the tile list lays it out as no tile.
    static const QString HighlightName;

    explicit TQuarvelTileReorderDialog(TQuarvelTileList* ATileList);
    /// Frees the window and every highlight left in the tile list.
    ~TQuarvelTileReorderDialog();
    TQuarvelTileReorderDialog(const TQuarvelTileReorderDialog&) = delete;
    TQuarvelTileReorderDialog& operator=(const TQuarvelTileReorderDialog&) = delete;

    fw::TForm* Form() const { return FForm; }
    fw::TListBox* ListBox() const { return FListBox; }
    fw::TButton* MoveUpButton() const { return FMoveUp; }
    fw::TButton* MoveDownButton() const { return FMoveDown; }
    fw::TButton* OKButton() const { return FOK; }
    /// The click handler of both move buttons (Tag 1 up, Tag 2 down).
    void MoveClick(fw::TObject* Sender);
    /// Redraws the orange frame around the selected tile and bolds its line.
    void RefreshHighlight();
    /// Frees every highlight rectangle among the tile list's children.
    static void RemoveHighlights(TQuarvelTileList* ATileList);

private:
    void Build();
    void ListChanged(fw::TObject* Sender);
    void ListMouseUp(fw::TObject* Sender, fw::TMouseButton Button, fw::TShiftState Shift, float X, float Y);
    void ListKeyUp(fw::TObject* Sender, uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift);
    void FormKeyDown(fw::TObject* Sender, uint16_t& Key, QChar& KeyChar, fw::TShiftState Shift);

    TQuarvelTileList* FTileList = nullptr;
    fw::TForm* FForm = nullptr;
    fw::TListBox* FListBox = nullptr;
    fw::TButton* FMoveUp = nullptr;
    fw::TButton* FMoveDown = nullptr;
    fw::TButton* FOK = nullptr;
};

/// Registers the tile list with the form streams.
void RegisterTileListClasses();

} // namespace Quarvel
