#pragma once
// TFmxObject: the parent/children tree under every visual object. Freeing a parent frees its
// children whoever owns them; their owners hear of it through the usual removal notification.

#include "framework/Classes.h"
#include "framework/LayoutInputs.h"
#include "framework/Root.h"

namespace fw {

class TFmxObject : public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString StyleName READ StyleName WRITE SetStyleName)
public:
    explicit TFmxObject(TComponent* AOwner);
    ~TFmxObject() override;

    TFmxObject* Parent() const { return FParent; }
    /// Moves this object under NewParent (nullptr detaches it). The new parent may refuse it by
    /// raising in DoAddObject; the exception reaches the caller and nothing changes.
    void SetParent(TFmxObject* NewParent);
    /// Every child object, controls and non-controls alike, in z-order (last is topmost).
    const QList<TFmxObject*>& Children() const { return FChildren; }
    int32_t ChildrenCount() const { return int32_t(FChildren.size()); }
    /// Position in the parent's children, -1 without a parent.
    int32_t Index() const;
    void SetIndex(int32_t NewIndex);

    void AddObject(TFmxObject* AObject);
    void InsertObject(int32_t AIndex, TFmxObject* AObject);
    void RemoveObject(TFmxObject* AObject);
    void RemoveObject(int32_t AIndex);
    void DeleteChildren();
    bool IsChild(TFmxObject* AObject) const;

    void BringToFront();
    void SendToBack();

    /// The root (a form) this object hangs under, or nullptr.
    IRoot* Root() const;

    /// A non-owning slot for whatever a component wants to keep with an object.
    TObject* TagObject() const { return FTagObject; }
    void SetTagObject(TObject* Value)
    {
        if (FTagObject != Value)
            NoteLayoutStructureChange();
        FTagObject = Value;
    }
    /// False for parts built in code that the form stream must not write.
    bool Stored() const { return FStored; }
    void SetStored(bool Value) { FStored = Value; }

    /// The name a style looks this object up by ("labelstyle", "text"). Empty by default.
    const QString& StyleName() const { return FStyleName; }
    void SetStyleName(const QString& Value) { FStyleName = Value; }
    /// The first descendant (depth first, children in order, this object excluded) whose
    /// StyleName is AStyleLookup, ignoring case; nullptr when none or the name is empty.
    TFmxObject* FindStyleResource(const QString& AStyleLookup) const;

protected:
    virtual void DoAddObject(TFmxObject* AObject);
    virtual void DoInsertObject(int32_t AIndex, TFmxObject* AObject);
    virtual void DoRemoveObject(TFmxObject* AObject);
    /// Runs on the child after its parent changed.
    virtual void ParentChanged() { }
    /// Runs on the parent after its children's order changed.
    virtual void ChildrenOrderChanged() { }
    /// Runs, after ParentChanged, on an object and every descendant when the root they hang under
    /// changed: they moved onto another form, or out of every form.
    virtual void DoRootChanged() { }

private:
    void AttachChild(int32_t AIndex, TFmxObject* AObject);
    void NotifyRootChanged();

    TFmxObject* FParent = nullptr;
    QList<TFmxObject*> FChildren;
    TObject* FTagObject = nullptr;
    bool FStored = true;
    bool FMovingParent = false;
    QString FStyleName;
};

} // namespace fw
