#pragma once
// TStyledControl: a control that draws itself from a style object.
//
// The control looks its style up by name (StyleLookup, else a name made from its class), clones
// the resource it finds and places the copy inside itself as its first child, aligned to fill it
// (ResourceLink). Painting the control paints that copy; the control reaches its parts by
// StyleName ("text", "background") through FindStyleResource. Loading is lazy: it happens when
// the control first paints or when code calls ApplyStyleLookup, and again after anything that
// changes which style applies (StyleLookup, the form's StyleBook, the application's style,
// moving the control to another form).

#include "framework/Controls.h"

#include <QPointer>

namespace fw {

class TFocusRing;

class TStyledControl : public TControl {
    Q_OBJECT
    Q_PROPERTY(QString StyleLookup READ StyleLookup WRITE SetStyleLookup)
public:
    explicit TStyledControl(TComponent* AOwner);
    ~TStyledControl() override;

    /// The style name to load instead of the class's default. Empty by default. Changing it
    /// reloads the style when one was loaded already.
    const QString& StyleLookup() const { return FStyleLookup; }
    void SetStyleLookup(const QString& Value);
    /// The style name the class loads by default: the class name without its leading T, plus
    /// "style", in lower case ("buttonstyle" for TButton). When a style has no resource of that
    /// name the ancestor classes' names are tried in turn.
    virtual QString DefaultStyleLookupName() const;

    /// The loaded copy of the style resource, a child of this control that streams skip; nullptr
    /// before loading or when no style had the resource.
    TFmxObject* ResourceLink() const { return FResourceLink.data(); }
    /// ResourceLink as a control, or nullptr.
    TControl* ResourceControl() const;

    /// Loads the style now if it is pending or out of date; otherwise does nothing.
    void ApplyStyleLookup();
    /// Marks the style for reloading at the next paint or ApplyStyleLookup.
    void NeedStyleLookup();
    /// True while a reload is pending.
    bool IsNeedStyleLookup() const { return FNeedStyleLookup; }

    using TFmxObject::FindStyleResource;
    /// The style part called Name when it is a T: found (Obj set) or not (Obj nullptr).
    template <class T> bool FindStyleResource(const QString& Name, T*& Obj) const
    {
        Obj = dynamic_cast<T*>(FindStyleResource(Name));
        return Obj != nullptr;
    }

    /// Fires after every style load, once the style is applied.
    TNotifyEvent OnApplyStyleLookup() const { return FOnApplyStyleLookup; }
    void SetOnApplyStyleLookup(const TNotifyEvent& Value) { FOnApplyStyleLookup = Value; }

protected:
    /// The resource this control shows. With Clone, a fresh copy for the control to own (the
    /// default clones what the style lookup finds); without, the style's own object, for reading.
    virtual TFmxObject* GetStyleObject(bool Clone);
    /// Runs after a loaded resource was placed: find the parts and take what they need.
    virtual void ApplyStyle() { }
    /// Runs before the loaded resource is freed: let go of the parts.
    virtual void FreeStyle() { }
    /// Fires OnApplyStyleLookup.
    virtual void DoApplyStyleLookup();
    /// The style that applies to this control changed (its form's StyleBook, the application's
    /// style). The default reloads at once when a style was loaded before, else marks it pending.
    virtual void DoStyleChanged();
    /// Loads a pending or outdated style before painting.
    void Painting() override;
    /// Draws the look's focus ring while its "focus" part is visible: after the control's
    /// content, so nothing covers it, and outside the clip of its children, so the outer ring
    /// shows around the control.
    void AfterPaint() override;
    /// With a focus ring in the look: the bounds grown by the outer ring.
    TRectF DrawingRect() const override;
    void DoRemoveObject(TFmxObject* AObject) override;

private:
    friend void NotifyStyleChanged(TFmxObject* Root);

    /// The style names to try, in order: StyleLookup, then the class chain's defaults.
    QStringList StyleLookupNames() const;
    /// True when the control now lives under another root or the styles changed since loading.
    bool StyleContextChanged() const;
    void FreeResource();

    QString FStyleLookup;
    QPointer<TFmxObject> FResourceLink;
    // The loaded look's "focus" part when it is a focus ring, which the control draws itself.
    QPointer<TFocusRing> FFocusRing;
    bool FNeedStyleLookup = true;
    bool FStyleLoaded = false; // a lookup ran at least once
    bool FApplyingStyle = false;
    // What the loaded style was chosen for: the top of the tree and the styles' generation.
    QPointer<TFmxObject> FStyleRoot;
    uint32_t FStyleGeneration = 0;
    TNotifyEvent FOnApplyStyleLookup;
};

/// Tells every styled control under Root that its style changed (DoStyleChanged), depth first,
/// leaving out the loaded style objects themselves. Forms call it when their StyleBook changes.
void NotifyStyleChanged(TFmxObject* Root);

} // namespace fw
