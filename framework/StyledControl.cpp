/*
 * Gives a control its look by cloning a style resource, keeping the clone as a child, and
 * replacing it when the look may have gone stale. Painting and explicit calls meet in
 * ApplyStyleLookup, which drops the old clone, records the tree's root and the style generation,
 * then loads the new one. StyleContextChanged later compares those two records to detect a move to
 * another tree or a change of styles. NotifyStyleChanged pushes a change down a tree, while a
 * control it doesn't reach catches up at its next paint.
 */
#include "framework/StyledControl.h"

#include "framework/FocusRing.h"
#include "framework/Styles.h"

#include <QStringList>

namespace fw {

namespace {

// A control without a parent is its own top, so putting it into a tree later changes the result
// and makes its style count as outdated.
TFmxObject* TopOf(const TFmxObject* O)
{
    const TFmxObject* Top = O;
    while (Top->Parent())
        Top = Top->Parent();
    return const_cast<TFmxObject*>(Top);
}

QString StyleNameOfClass(const QMetaObject* Class)
{
    QString Name = TObject::BareClassName(Class);
    if (Name.startsWith(QLatin1Char('T')))
        Name.remove(0, 1);
    return Name.toLower() + QStringLiteral("style");
}

} // namespace

TStyledControl::TStyledControl(TComponent* AOwner)
    : TControl(AOwner)
{
}

TStyledControl::~TStyledControl()
{
    // The loaded resource is a child and goes with the other children.
    FResourceLink = nullptr;
}

void TStyledControl::SetStyleLookup(const QString& Value)
{
    if (FStyleLookup == Value)
        return;
    FStyleLookup = Value;
    NeedStyleLookup();
    if (FStyleLoaded && !ComponentState().testFlag(csLoading))
        ApplyStyleLookup();
}

QString TStyledControl::DefaultStyleLookupName() const
{
    return StyleNameOfClass(metaObject());
}

TControl* TStyledControl::ResourceControl() const
{
    return dynamic_cast<TControl*>(FResourceLink.data());
}

// For a TMyLabel derived from TLabel with StyleLookup "special", the list begins "special",
// "mylabelstyle", "labelstyle". Names already listed are skipped whatever their case, and the walk
// stops before TStyledControl itself.
QStringList TStyledControl::StyleLookupNames() const
{
    QStringList Names;
    if (!FStyleLookup.isEmpty())
        Names.append(FStyleLookup);
    const QString Own = DefaultStyleLookupName();
    if (!Own.isEmpty() && !Names.contains(Own, Qt::CaseInsensitive))
        Names.append(Own);
    // A subclass without a style of its own looks like its ancestors: a label subclass finds
    // "labelstyle".
    for (const QMetaObject* M = metaObject()->superClass(); M && M != &TStyledControl::staticMetaObject;
         M = M->superClass()) {
        const QString Name = StyleNameOfClass(M);
        if (!Names.contains(Name, Qt::CaseInsensitive))
            Names.append(Name);
    }
    return Names;
}

TFmxObject* TStyledControl::GetStyleObject(bool Clone)
{
    IScene* S = Scene();
    // The names form the outer loop: an earlier name found only in the default look wins over a
    // later name that the form's own StyleBook has.
    for (const QString& Name : StyleLookupNames()) {
        if (TFmxObject* Found = TStyleManager::FindStyleResource(S, Name))
            return Clone ? CloneStyleObject(Found) : Found;
    }
    return nullptr;
}

bool TStyledControl::StyleContextChanged() const
{
    return FStyleRoot.data() != TopOf(this) || FStyleGeneration != TStyleManager::StyleGeneration();
}

void TStyledControl::NeedStyleLookup()
{
    FNeedStyleLookup = true;
    Repaint();
}

void TStyledControl::ApplyStyleLookup()
{
    if (FApplyingStyle || ComponentState().testFlag(csDestroying))
        return;
    if (!FNeedStyleLookup && FStyleLoaded && !StyleContextChanged())
        return;
    struct TGuard {
        bool& Flag;
        ~TGuard() { Flag = false; }
    } Guard { FApplyingStyle };
    FApplyingStyle = true;
    QPointer<TStyledControl> Alive(this);

    FreeResource();
    FNeedStyleLookup = false;
    // Set even when no resource turns up, so a control without a look doesn't search again at each
    // paint, only after a change.
    FStyleLoaded = true;
    FStyleRoot = TopOf(this);
    FStyleGeneration = TStyleManager::StyleGeneration();

    if (TFmxObject* Resource = GetStyleObject(true)) {
        Resource->SetStored(false);
        if (auto* C = dynamic_cast<TControl*>(Resource)) {
            C->SetAlign(TAlignLayout::Contents);
            C->SetHitTest(false);
            C->SetLocked(true);
        }
        InsertObject(0, Resource);
        FResourceLink = Resource;
        FFocusRing = dynamic_cast<TFocusRing*>(Resource->FindStyleResource(QStringLiteral("focus")));
        ApplyStyle();
        if (!Alive)
            return;
    }
    DoApplyStyleLookup();
    if (Alive)
        Repaint();
}

void TStyledControl::FreeResource()
{
    if (!FResourceLink)
        return;
    FreeStyle();
    TFmxObject* Resource = FResourceLink.data();
    // Cleared before Free, so that DoRemoveObject doesn't take this for a removal by someone else,
    // run FreeStyle again and mark a reload.
    FResourceLink = nullptr;
    FFocusRing = nullptr;
    if (Resource)
        Resource->Free();
}

void TStyledControl::DoApplyStyleLookup()
{
    if (FOnApplyStyleLookup)
        FOnApplyStyleLookup(this);
}

void TStyledControl::DoStyleChanged()
{
    // Marking first matters: ApplyStyleLookup returns early for a loaded style that is neither
    // pending nor outdated.
    NeedStyleLookup();
    if (FStyleLoaded)
        ApplyStyleLookup();
}

void TStyledControl::Painting()
{
    if (FNeedStyleLookup || StyleContextChanged())
        ApplyStyleLookup();
    TControl::Painting();
}

void TStyledControl::AfterPaint()
{
    TControl::AfterPaint();
    const TFocusRing* Ring = FFocusRing.data();
    if (!Ring || !Ring->Visible())
        return;
    // The ring may sit deep inside the look, so its origin is converted to this control's
    // coordinates: an unscaled 100 by 20 ring at (2, 2) gives the rectangle (2, 2, 102, 22).
    const TPointF At = Ring->ConvertLocalPointTo(this, TPointF(0, 0));
    DrawFocusRing(Canvas(), TRectF(At.X, At.Y, At.X + Ring->Width(), At.Y + Ring->Height()), Ring->Radius(),
        Ring->Color(), Ring->Opacity());
}

TRectF TStyledControl::DrawingRect() const
{
    // Depends on the ring's presence, not its visibility, so the area stays the same when focus
    // comes and goes.
    return FFocusRing ? FocusRingArea(LocalRect()) : LocalRect();
}

void TStyledControl::DoRemoveObject(TFmxObject* AObject)
{
    if (AObject && AObject == FResourceLink.data()) {
        // Taken away by someone else: the parts are gone, so the next paint loads again.
        FreeStyle();
        FResourceLink = nullptr;
        FFocusRing = nullptr;
        FNeedStyleLookup = true;
    }
    TControl::DoRemoveObject(AObject);
}

void NotifyStyleChanged(TFmxObject* Root)
{
    if (!Root || Root->ComponentState().testFlag(csDestroying))
        return;
    auto* Styled = dynamic_cast<TStyledControl*>(Root);
    // Restyling replaces the resource child, so walk a copy; guarded, since handlers may free.
    QList<QPointer<TFmxObject>> Children;
    for (TFmxObject* Child : Root->Children())
        if (!Styled || Child != Styled->FResourceLink.data())
            Children.append(Child);
    // Root isn't used after this call, since a handler may have freed it; the loop below needs
    // only the guarded list.
    if (Styled)
        Styled->DoStyleChanged();
    for (const QPointer<TFmxObject>& Child : Children)
        if (Child)
            NotifyStyleChanged(Child.data());
}

} // namespace fw

#include "moc_StyledControl.cpp"
