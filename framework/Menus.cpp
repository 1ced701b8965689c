/*
 * Shows menu items through an exchangeable service and clicks the chosen one. TPopupMenu::Popup
 * copies the captions and enabled flags of its items into parallel lists, waits for the service to
 * answer an index, and maps that index back to the item. A single slot holds the service and is
 * filled with the Qt one on first need.
 */
#include "framework/Menus.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace fw {

namespace {

class TQtPopupMenuService final : public IPopupMenuService {
public:
    int32_t Popup(const QStringList& Captions, const QList<bool>& Enabled, const TPointF& ScreenPos) override
    {
        QMenu Menu;
        // A flag missing from a shorter Enabled list counts as disabled. Actions are added in
        // caption order, so an action's index is its caption's index.
        for (qsizetype I = 0; I < Captions.size(); ++I)
            Menu.addAction(Captions[I])->setEnabled(I < Enabled.size() && Enabled[I]);
        const QAction* Chosen = Menu.exec(QPoint(qRound(ScreenPos.X), qRound(ScreenPos.Y)));
        return Chosen ? int32_t(Menu.actions().indexOf(Chosen)) : -1;
    }
};

std::unique_ptr<IPopupMenuService>& PopupMenuSlot()
{
    static std::unique_ptr<IPopupMenuService> Service;
    return Service;
}

} // namespace

IPopupMenuService& PopupMenuService()
{
    auto& Slot = PopupMenuSlot();
    if (!Slot)
        Slot = std::make_unique<TQtPopupMenuService>();
    return *Slot;
}

// Destroys the service in place, so references got from PopupMenuService earlier become invalid.
// Passing null brings back the Qt menu at the next request.
void SetPopupMenuService(std::unique_ptr<IPopupMenuService> Service)
{
    PopupMenuSlot() = std::move(Service);
}

TMenuItem::TMenuItem(TComponent* AOwner)
    : TFmxObject(AOwner)
{
}

void TMenuItem::Click()
{
    // Checked again at the click, so an item disabled while the menu was open does not fire.
    if (FEnabled && FOnClick)
        FOnClick(this);
}

TPopupMenu::TPopupMenu(TComponent* AOwner)
    : TFmxObject(AOwner)
{
}

QList<TMenuItem*> TPopupMenu::Items() const
{
    QList<TMenuItem*> Result;
    for (TFmxObject* Child : Children())
        if (auto* Item = qobject_cast<TMenuItem*>(Child))
            Result.append(Item);
    return Result;
}

void TPopupMenu::Popup(float X, float Y)
{
    const QList<TMenuItem*> List = Items();
    if (List.isEmpty())
        return;
    QStringList Captions;
    QList<bool> Enabled;
    QList<QPointer<TMenuItem>> Guards;
    for (TMenuItem* Item : List) {
        Captions.append(Item->Text());
        Enabled.append(Item->Enabled());
        Guards.append(Item);
    }
    // The menu runs its own event loop: an item may be freed before the choice comes back.
    const int32_t Chosen = PopupMenuService().Popup(Captions, Enabled, TPointF(X, Y));
    // The index refers to the items as they were when the menu opened, whatever was added or
    // removed since; a freed item reads as null here and is skipped.
    if (Chosen >= 0 && Chosen < Guards.size() && Guards[Chosen])
        Guards[Chosen]->Click();
}

} // namespace fw

#include "moc_Menus.cpp"
