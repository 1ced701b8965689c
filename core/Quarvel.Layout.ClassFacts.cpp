/*
 * Works out, per class, which layout-relevant kinds a control belongs to, and manages the number
 * badges a control shows while a form is being designed. Facts are computed from the meta-object
 * once, cached, and handed out by value; the object-based lookup adds the caption fact, which
 * needs a live object, and also records its last answer in LayoutClassFactsDetail. The small
 * button, label and badge helpers cast without checking, so callers consult the facts first.
 * Badges go through the class object: ensure one exists, show or hide it by index, then free it,
 * with the remembered pointer backed up by a search of the owner's children.
 */
#include "core/Quarvel.Layout.ClassFacts.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.Badge.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Layout.Private.h"
#include "core/Quarvel.Types.h"
#include "richtext/Quarvel.AdvancedHTMLLabel.h"

#include "framework/Actions.h"
#include "framework/Classes.h"
#include "framework/Controls.h"
#include "framework/Forms.h"
#include "framework/RecentMemo.h"

#include <typeinfo>

#include <QHash>
#include <QStringList>

namespace Quarvel {

namespace {

bool IsDesignerObjectName(const QString& N)
{
    static const QStringList Exact = { QStringLiteral("TGrabHandle"), QStringLiteral("TGrabHandles"),
        QStringLiteral("TSizeGrip"), QStringLiteral("TSelection"), QStringLiteral("TControlGrip"),
        QStringLiteral("TBitmap"), QStringLiteral("TSelectionPoint"), QStringLiteral("TDesignerHintObject") };
    // The substring tests are case-sensitive and broader than the list: a class named TGripPanel
    // counts as a designer object because its name contains "Grip".
    return Exact.contains(N) || N.contains(u"TDesigner") || N.contains(u"TGrab") || N.contains(u"Grip");
}

/// The cross cast walks the class hierarchy, so it runs once per type.
bool TypeHasCaption(const QObject* Object)
{
    static QHash<const std::type_info*, bool> Known;
    // Dereferencing gives the dynamic type, so Object must not be null and must be a complete
    // object, not one still under construction.
    const std::type_info* Type = &typeid(*Object);
    auto It = Known.constFind(Type);
    if (It == Known.constEnd())
        It = Known.insert(Type, dynamic_cast<const fw::ICaption*>(Object) != nullptr);
    return *It;
}

} // namespace

// Two caches sit in front of the work: a short memo of recent classes, then a hash holding each
// class seen. Caption is not worked out here, because a meta-object alone cannot be cross cast;
// callers needing it go through FindLayoutClassFacts.
TLayoutClassFacts LayoutClassFactsOf(const QMetaObject* Meta)
{
    static fw::TRecentMemo<const QMetaObject*, TLayoutClassFacts> Recent;
    if (const TLayoutClassFacts* Known = Recent.Find(Meta))
        return *Known;
    static QHash<const QMetaObject*, TLayoutClassFacts> Cache;
    auto It = Cache.constFind(Meta);
    if (It == Cache.constEnd()) {
        const QString N = fw::TObject::BareClassName(Meta);
        TLayoutClassFacts F;
        F.DesignerObject = IsDesignerObjectName(N);
        F.GrabHandle = N == u"TGrabHandle";
        F.QuarvelEdit = N == u"TQuarvelEdit";
        // className() keeps the namespace, so a class with the same bare name from elsewhere sets
        // QuarvelEdit but not this fact.
        F.SuiteQuarvelEdit = Meta && QByteArrayView(Meta->className()) == QByteArrayView("Quarvel::TQuarvelEdit");
        F.QuarvelEditIgnoringCase = N.compare(u"TQuarvelEdit", Qt::CaseInsensitive) == 0;
        F.PlainEditIgnoringCase = N.compare(u"TEdit", Qt::CaseInsensitive) == 0;
        F.AdvancedPanelName = N.compare(u"TQuarvelAdvancedPanel", Qt::CaseInsensitive) == 0;
        // For a null Meta the inheritance facts keep their defaults, and that result is cached
        // under the null key.
        if (Meta) {
            F.Badge = Meta->inherits(&TQuarvelBadge::staticMetaObject);
            F.Label = Meta->inherits(&TQuarvelLabel::staticMetaObject);
            F.AdvancedButton = Meta->inherits(&TQuarvelAdvancedButton::staticMetaObject);
            F.AdvancedHTMLLabel = Meta->inherits(&TQuarvelAdvancedHTMLLabel::staticMetaObject);
            // Pointer equality excludes descendants, whereas inherits() above accepts both the
            // class itself and its subclasses.
            F.AdvancedHTMLLabelItself = Meta == &TQuarvelAdvancedHTMLLabel::staticMetaObject;
            F.Layout = Meta->inherits(&TQuarvelLayout::staticMetaObject);
            F.Control = Meta->inherits(&fw::TControl::staticMetaObject);
        }
        It = Cache.insert(Meta, F);
    }
    if (Meta)
        Recent.Remember(Meta, *It);
    return *It;
}

TLayoutClassFacts FindLayoutClassFacts(const QObject* Object)
{
    // A null object returns early, leaving LastType and LastFacts at their previous values.
    if (!Object)
        return LayoutClassFactsOf(static_cast<const QMetaObject*>(nullptr));
    static fw::TRecentMemo<const std::type_info*, TLayoutClassFacts> Recent;
    const std::type_info* Type = &typeid(*Object);
    const TLayoutClassFacts* Found = Recent.Find(Type);
    if (!Found) {
        // Every object of one exact type has the same meta-object, so its facts are the type's.
        TLayoutClassFacts Facts = LayoutClassFactsOf(Object->metaObject());
        Facts.Caption = TypeHasCaption(Object);
        Found = &Recent.Remember(Type, Facts);
    }
    // Written on memo hits as well as misses, so the pair describes the latest non-null object
    // asked about. Both must change together, or the type would be matched with another type's
    // facts.
    LayoutClassFactsDetail::LastType = Type;
    LayoutClassFactsDetail::LastFacts = *Found;
    return *Found;
}

// ---------------------------------------------------------------- buttons

bool ButtonMaintainsIntrinsicHeight(const fw::TControl* Button)
{
    // The cast is unchecked, so the caller must already know that the control is an advanced
    // button, for instance from the AdvancedButton fact.
    return static_cast<const TQuarvelAdvancedButton*>(Button)->MaintainIntrinsicHeight();
}

void StopButtonMaintainingIntrinsicHeight(fw::TControl* Button)
{
    static_cast<TQuarvelAdvancedButton*>(Button)->SetMaintainIntrinsicHeight(false);
}

// ---------------------------------------------------------------- HTML labels

float HTMLLabelTextHeight(fw::TControl* Label)
{
    return static_cast<TQuarvelAdvancedHTMLLabel*>(Label)->CalculateTextHeight();
}

const QString& HTMLLabelSource(const fw::TControl* Label)
{
    return static_cast<const TQuarvelAdvancedHTMLLabel*>(Label)->HTMLSource();
}

bool HTMLLabelWrapsAndSizesItself(const fw::TControl* Label)
{
    const auto* L = static_cast<const TQuarvelAdvancedHTMLLabel*>(Label);
    // Both settings are required; a label that wraps but does not size itself yields false.
    return L->AutoWrap() && L->AutoSize();
}

// ---------------------------------------------------------------- badges

bool BadgeHasTarget(const fw::TControl* Badge)
{
    return static_cast<const TQuarvelBadge*>(Badge)->TargetControl();
}

bool IsLayoutIndicatorChild(const fw::TControl* Control)
{
    // Unlike the helpers above, this takes any control, and null too: the dynamic cast then gives
    // null and the answer is false.
    const auto* Badge = dynamic_cast<const TQuarvelBadge*>(Control);
    return Badge && Badge->IsLayoutIndicator();
}

void ShowLayoutIndicatorBadge(TQuarvelBadge* Badge, int32_t Index)
{
    if (!Badge || Badge->ComponentState().testFlag(fw::csDestroying))
        return;
    const QString Text = QString::number(Index);
    // A visible badge already reading "3" is left alone when Index is 3, which also skips bringing
    // it to the front again.
    if (Badge->Text() == Text && Badge->Visible())
        return;
    Badge->SetText(Text);
    Badge->SetVisible(true);
    Badge->BringToFront();
}

void HideLayoutIndicatorBadge(TQuarvelBadge* Badge)
{
    if (Badge && !Badge->ComponentState().testFlag(fw::csDestroying))
        Badge->SetVisible(false);
}

bool IsVisibleLayoutIndicatorBadge(const TQuarvelBadge* Badge)
{
    return Badge && Badge->Visible();
}

// ---------------------------------------------------------------- the class object's indicator badge
// The class object makes and frees its control's badge here, where the badge class is known.

TQuarvelBadge* TQuarvelCSS::GetLayoutIndicatorBadge() const
{
    return IsOwnerDesigning() ? FLayoutIndicatorBadge.data() : nullptr;
}

TQuarvelBadge* TQuarvelCSS::EnsureLayoutIndicatorBadge()
{
    fw::TControl* Owner = FOwnerControl;
    if (!Owner)
        return nullptr;
    // An indicator badge is itself a control, so without this test it could be given an indicator
    // of its own.
    if (const auto* OwnBadge = qobject_cast<const TQuarvelBadge*>(Owner); OwnBadge && OwnBadge->IsLayoutIndicator())
        return nullptr;
    const fw::TComponentState State = Owner->ComponentState();
    const fw::TComponentState Busy = fw::TComponentState(fw::csLoading) | fw::csReading | fw::csDestroying;
    // Designing is necessary but not sufficient: an owner that is both designing and loading still
    // gets nullptr, so callers must handle null and may ask again later.
    if (!State.testFlag(fw::csDesigning) || (State & Busy))
        return nullptr;
    if (FLayoutIndicatorBadge) {
        // A remembered badge that now has another parent is forgotten, not freed, and the search
        // below starts afresh.
        if (FLayoutIndicatorBadge->Parent() == Owner)
            return FLayoutIndicatorBadge;
        FLayoutIndicatorBadge = nullptr;
    }
    // A badge left from an earlier opening of the form in the designer is adopted, not doubled.
    try {
        for (fw::TFmxObject* Child : Owner->Children()) {
            auto* Badge = qobject_cast<TQuarvelBadge*>(Child);
            // Requiring the target to be Owner keeps an indicator that belongs to another control
            // from being adopted.
            if (Badge && !Badge->ComponentState().testFlag(fw::csDestroying) && Badge->IsLayoutIndicator()
                && Badge->TargetControl() == Owner) {
                FLayoutIndicatorBadge = Badge;
                return Badge;
            }
        }
    } catch (const std::exception&) {
    }
    TQuarvelBadge* Badge = nullptr;
    try {
        Badge = fw::Create<TQuarvelBadge>(Owner);
        Badge->SetName(QString());
        Badge->SetIsLayoutIndicator(true);
        Badge->SetFloatingMode(true);
        Badge->SetTargetControl(Owner);
        Badge->SetStored(false);
        Badge->SetVisible(false);
        Badge->SetHitTest(false);
        // By this point the badge is marked, targeted and hidden, so it joins the owner's children
        // already recognisable to the search above and stays unseen until
        // ShowLayoutIndicatorBadge.
        Badge->SetParent(Owner);
        Badge->SetSubComponent(true);
        Badge->SetBadgePosition(TBadgePosition::bpTopLeft);
        Badge->SetOffsetX(-2);
        Badge->SetOffsetY(-2);
        Badge->SetText(QString());
        Badge->SetBadgeColor(0xFFD0D0D0);
        Badge->SetTextColor(0xFF404040);
        Badge->SetFontSize(9);
        Badge->SetTextPadding(2);
        Badge->SetHeight(16);
        Badge->SetAutoSize(true);
    } catch (const std::exception&) {
        FLayoutIndicatorBadge = nullptr;
        // Badge is still null if creation itself threw; otherwise the partly configured badge is
        // freed here.
        if (Badge)
            Badge->Free();
        return nullptr;
    }
    // Remembered only once every setter has succeeded.
    FLayoutIndicatorBadge = Badge;
    return Badge;
}

void TQuarvelCSS::FreeLayoutIndicatorBadge()
{
    fw::TControl* Owner = FOwnerControl;
    if (Owner && Owner->ComponentState().testFlag(fw::csDestroying)) {
        FLayoutIndicatorBadge = nullptr; // the control frees its children itself
        return;
    }
    TQuarvelBadge* Remembered = FLayoutIndicatorBadge.data();
    // Cleared before the badge is freed, so code that runs during the free finds no remembered
    // badge, and an exception leaves none behind.
    FLayoutIndicatorBadge = nullptr;
    try {
        if (Remembered && !Remembered->ComponentState().testFlag(fw::csDestroying)) {
            if (Remembered->Parent())
                Remembered->SetParent(nullptr);
            Remembered->Free();
        }
    } catch (const std::exception&) {
    }
    // With no owner the remembered badge has still been freed above; there are just no children to
    // sweep.
    if (!Owner)
        return;
    try {
        // Sweeps up indicator badges that were not the remembered one. Counting down keeps
        // removals from shifting children not yet visited.
        for (qsizetype I = Owner->Children().size() - 1; I >= 0; --I) {
            // Freeing one child may remove others as well. If the list drops from five to two
            // after index 4, index 3 and 2 are skipped and the loop resumes at 1.
            if (I >= Owner->Children().size())
                continue;
            auto* Badge = qobject_cast<TQuarvelBadge*>(Owner->Children().at(I));
            if (!Badge || Badge->ComponentState().testFlag(fw::csDestroying) || !Badge->IsLayoutIndicator()
                || Badge->TargetControl() != Owner)
                continue;
            Badge->SetParent(nullptr);
            Badge->Free();
        }
    } catch (const std::exception&) {
    }
}

} // namespace Quarvel
