// The tile list's reorder window: a modal form of its own listing the tile list's children, with
// buttons that move the selected one; an orange frame marks its tile behind the window.

#include "navigation/Quarvel.TileList.h"

#include "framework/Buttons.h"
#include "framework/Canvas.h"
#include "framework/Exceptions.h"
#include "framework/Forms.h"
#include "framework/ListBox.h"
#include "framework/Platform.h"

namespace Quarvel {

// Build makes one row per control of the tile list and stores the control in the row's TagObject,
// which is how later steps get from a row to its tile. MoveClick moves the row and its tile
// together and runs the layout at once, so closing the window by OK or Escape neither commits nor
// undoes anything. RefreshHighlight deletes the old frame and makes a new one from the current
// selection, so it may run any number of times. The frame is itself a child of the tile list,
// found again by class and name, and must be gone once the dialog ends.
const QString TQuarvelTileReorderDialog::HighlightName = QStringLiteral("__ReorderHighlight__");

namespace {

constexpr int32_t MoveUpTag = 1;
constexpr int32_t MoveDownTag = 2;

// The class name loses its namespace: a "fw::TButton" named Card at position 0 reads "0. Card
// (TButton)", and without a name "0. TButton".
QString ItemText(int32_t Position, const fw::TFmxObject* Child)
{
    const QString ClassName = QString::fromLatin1(Child->metaObject()->className()).section(QStringLiteral("::"), -1);
    if (Child->Name().isEmpty())
        return QStringLiteral("%1. %2").arg(Position).arg(ClassName);
    // Name and class go in through one arg call, so a name that itself holds a marker such as %3
    // is not filled in.
    return QStringLiteral("%1. %2 (%3)").arg(Position).arg(Child->Name(), ClassName);
}

} // namespace

TQuarvelTileReorderDialog::TQuarvelTileReorderDialog(TQuarvelTileList* ATileList)
    : FTileList(ATileList)
{
    // A constructor that throws gets no destructor call, so the same cleanup is done here. FForm
    // is still null if creating the form failed, and deleting null does nothing.
    try {
        Build();
    } catch (...) {
        delete FForm;
        RemoveHighlights(FTileList);
        throw;
    }
}

TQuarvelTileReorderDialog::~TQuarvelTileReorderDialog()
{
    delete FForm;
    RemoveHighlights(FTileList);
}

void TQuarvelTileReorderDialog::Build()
{
    FForm = new fw::TForm(nullptr);
    FForm->SetCaption(QStringLiteral("Reorder Tiles"));
    FForm->SetClientSize(350, 450);
    FForm->SetPosition(fw::TFormPosition::ScreenCenter);
    FForm->SetOnKeyDown(fw::TKeyEvent(
        FForm, [this](fw::TObject* S, uint16_t& K, QChar& C, fw::TShiftState Sh) { FormKeyDown(S, K, C, Sh); }));

    FListBox = new fw::TListBox(FForm);
    FListBox->SetName(QStringLiteral("ReorderListBox"));
    FListBox->SetParent(FForm);
    FListBox->SetAlign(fw::TAlignLayout::Client);
    FListBox->Margins()->SetRect(fw::TRectF(10, 10, 10, 60));
    // Taken before the first frame exists, so the frame gets no row. IsTile is not asked here, so
    // hidden controls are listed too.
    const QList<fw::TControl*> Children = FTileList->Controls();
    for (int32_t I = 0; I < Children.size(); ++I) {
        fw::TControl* Child = Children[I];
        auto* Item = new fw::TListBoxItem(FListBox);
        Item->SetText(ItemText(I, Child));
        Item->SetTag(I);
        Item->SetTagObject(Child);
        // With Style left in the set, the font style would come from the theme and the bold set by
        // RefreshHighlight would not show.
        Item->SetStyledSettings(Item->StyledSettings() & ~fw::TStyledSettings(fw::TStyledSetting::Style));
        Item->SetParent(FListBox);
    }

    auto MakeButton = [this](const QString& Text, const fw::TRectF& Margins) {
        auto* B = new fw::TButton(FForm);
        B->SetParent(FForm);
        B->SetText(Text);
        B->SetAlign(fw::TAlignLayout::Bottom);
        B->SetHeight(35);
        B->Margins()->SetRect(Margins);
        return B;
    };
    const fw::TNotifyEvent Move(FForm, [this](fw::TObject* Sender) { MoveClick(Sender); });
    FMoveUp = MakeButton(QStringLiteral("Move Up"), fw::TRectF(10, 5, 10, 5));
    FMoveUp->SetTag(MoveUpTag);
    FMoveUp->SetTagObject(FListBox);
    FMoveUp->SetOnClick(Move);
    FMoveDown = MakeButton(QStringLiteral("Move Down"), fw::TRectF(10, 5, 10, 5));
    FMoveDown->SetTag(MoveDownTag);
    FMoveDown->SetTagObject(FListBox);
    FMoveDown->SetOnClick(Move);
    FOK = MakeButton(QStringLiteral("OK"), fw::TRectF(10, 5, 10, 10));
    FOK->SetModalResult(fw::mrOk);
    FOK->SetDefault(true);

    // The first row is selected before the handlers are attached, so the frame is drawn by the
    // direct call. An empty list gets neither selection nor frame.
    if (FListBox->Count() > 0) {
        FListBox->SetItemIndex(0);
        RefreshHighlight();
    }
    const fw::TNotifyEvent Refresh(FForm, [this](fw::TObject*) { RefreshHighlight(); });
    FListBox->SetOnChange(Refresh);
    FListBox->SetOnClick(Refresh);
    FListBox->SetOnMouseUp(
        fw::TMouseEvent(FForm, [this](fw::TObject* S, fw::TMouseButton B, fw::TShiftState Sh, float X, float Y) {
            ListMouseUp(S, B, Sh, X, Y);
        }));
    FListBox->SetOnKeyUp(fw::TKeyEvent(
        FForm, [this](fw::TObject* S, uint16_t& K, QChar& C, fw::TShiftState Sh) { ListKeyUp(S, K, C, Sh); }));
}

void TQuarvelTileReorderDialog::ListMouseUp(fw::TObject*, fw::TMouseButton, fw::TShiftState, float, float)
{
    RefreshHighlight();
}

void TQuarvelTileReorderDialog::ListKeyUp(fw::TObject*, uint16_t&, QChar&, fw::TShiftState)
{
    RefreshHighlight();
}

// Clearing Key and KeyChar marks Escape as handled, so nothing else acts on it. Other keys pass
// through untouched.
void TQuarvelTileReorderDialog::FormKeyDown(fw::TObject*, uint16_t& Key, QChar& KeyChar, fw::TShiftState)
{
    if (Key != fw::vkEscape)
        return;
    Key = 0;
    KeyChar = QChar();
    FForm->Close();
}

// Ignores a sender that is not a button tied to this list box, and does nothing without a
// selection. With row 2 selected, Move Up gives Step -1 and Target 1; with row 0 it gives Target
// -1, so nothing moves.
void TQuarvelTileReorderDialog::MoveClick(fw::TObject* Sender)
{
    auto* Button = dynamic_cast<fw::TButton*>(Sender);
    if (!Button || Button->TagObject() != FListBox)
        return;
    const int32_t I = FListBox->ItemIndex();
    if (I < 0)
        return;
    fw::TListBoxItem* Item = FListBox->ItemByIndex(I);
    auto* Tile = dynamic_cast<fw::TControl*>(Item->TagObject());
    // A button with neither tag gets step 0, which the test below treats as no move.
    const int32_t Step = Button->Tag() == MoveUpTag ? -1 : (Button->Tag() == MoveDownTag ? 1 : 0);
    const int32_t Target = I + Step;
    if (Step != 0 && Target >= 0 && Target < FListBox->Count()) {
        Item->SetIndex(Target);
        FListBox->SetItemIndex(Target);
        if (Tile && Tile->Parent() == FTileList)
            Tile->SetIndex(Tile->Index() + Step);
        // The tile list asks for a layout when children come or go, not when their order changes,
        // so the pass is started here.
        FTileList->RefreshLayout();
        FTileList->Repaint();
    }
    RefreshHighlight();
}

void TQuarvelTileReorderDialog::RemoveHighlights(TQuarvelTileList* ATileList)
{
    if (!ATileList)
        return;
    // A copy of the list, since each delete below takes a child out of the tile list's own one.
    const QList<fw::TFmxObject*> Children = ATileList->Children();
    for (fw::TFmxObject* Child : Children)
        if (dynamic_cast<fw::TRectangle*>(Child) && Child->Name() == HighlightName)
            delete Child;
}

void TQuarvelTileReorderDialog::RefreshHighlight()
{
    RemoveHighlights(FTileList);
    // Below 0 when nothing is selected: the loop then clears the bold from every row and no frame
    // is made.
    const int32_t Selected = FListBox->ItemIndex();
    for (int32_t I = 0; I < FListBox->Count(); ++I)
        FListBox->ItemByIndex(I)->Font()->SetStyle(
            I == Selected ? fw::TFontStyles(fw::TFontStyle::fsBold) : fw::TFontStyles());
    if (Selected < 0)
        return;
    auto* Tile = dynamic_cast<fw::TControl*>(FListBox->ItemByIndex(Selected)->TagObject());
    if (!Tile)
        return;
    auto* Frame = new fw::TRectangle(FTileList);
    // The name must be set before SetParent, because adding a control starts a layout pass and
    // IsTile knows the frame by this name. Unnamed, it would be placed as a tile.
    Frame->SetName(HighlightName);
    // The frame stands 2 units outside the tile on each side: a tile at 8, 8 of 100 by 100 gets a
    // frame at 6, 6 of 104 by 104.
    Frame->SetBounds(Tile->Position()->X() - 2, Tile->Position()->Y() - 2, Tile->Width() + 4, Tile->Height() + 4);
    Frame->Stroke()->SetKind(fw::TBrushKind::Solid);
    Frame->Stroke()->SetColor(0xFFFFA500);
    Frame->Stroke()->SetThickness(3);
    // Zero alpha keeps the inside clear, so the tile stays visible under the frame.
    Frame->Fill()->SetColor(0);
    Frame->SetHitTest(false);
    Frame->SetLocked(true);
    Frame->SetParent(FTileList);
    Frame->BringToFront();
}

// The dialog lives on the stack, so window and frame are freed when ShowModal returns or throws.
// The modal result is not read, as the moves are already made. Only framework exceptions become a
// message; others go on to the caller.
void TQuarvelTileList::ShowReorderDialog()
{
    try {
        TQuarvelTileReorderDialog Dialog(this);
        Dialog.Form()->ShowModal();
    } catch (const fw::Exception& E) {
        fw::ShowMessage(QStringLiteral("Error showing reorder dialog: ") + E.Message());
    }
}

} // namespace Quarvel
