#pragma once
// Pop-up menus: a TPopupMenu holds TMenuItem children and shows them at a screen point through
// the replaceable pop-up menu service, then clicks the item chosen.

#include "framework/Event.h"
#include "framework/FmxObject.h"
#include "framework/Types.h"

#include <QStringList>

#include <memory>

namespace fw {

class TMenuItem : public TFmxObject {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
public:
    explicit TMenuItem(TComponent* AOwner);

    /// By default empty; the caption shown in the menu.
    const QString& Text() const { return FText; }
    void SetText(const QString& Value) { FText = Value; }
    /// By default true; a disabled item is shown but cannot be chosen.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(const TNotifyEvent& Value) { FOnClick = Value; }

    /// Runs OnClick when the item is enabled.
    virtual void Click();

private:
    QString FText;
    bool FEnabled = true;
    TNotifyEvent FOnClick;
};

class TPopupMenu : public TFmxObject {
    Q_OBJECT
public:
    explicit TPopupMenu(TComponent* AOwner);

    /// The menu items among the children, in order.
    QList<TMenuItem*> Items() const;
    /// Shows the items at the screen point X, Y and clicks the one chosen, if any. Returns at once
    /// when there are no items.
    void Popup(float X, float Y);
};

/// Shows a list of captions as a menu and answers the index chosen, or -1 when dismissed. The
/// default is a Qt menu; tests install one that answers at once.
class IPopupMenuService {
public:
    virtual ~IPopupMenuService() = default;
    virtual int32_t Popup(const QStringList& Captions, const QList<bool>& Enabled, const TPointF& ScreenPos) = 0;
};

IPopupMenuService& PopupMenuService();
void SetPopupMenuService(std::unique_ptr<IPopupMenuService> Service);

} // namespace fw
