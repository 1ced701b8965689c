#include "framework/Controls.h"
#include "framework/FmxObject.h"

#include "tests/framework/FreedMemory.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>

using namespace fw;

namespace {

// Records the notifications a component hears, as "insert:Name" / "remove:Name".
class TObjectModelRecorder : public TComponent {
    Q_OBJECT
public:
    using TComponent::TComponent;
    QStringList Heard;
    QStringList* Log = nullptr; // a copy of what is heard that outlives the recorder
    TComponent* Link = nullptr;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        Heard << QStringLiteral("%1:%2").arg(Operation == opInsert ? "insert" : "remove", AComponent->Name());
        if (Log)
            *Log << Heard.last();
        if (Operation == opRemove && AComponent == Link)
            Link = nullptr;
    }
};

class TNode : public TFmxObject {
    Q_OBJECT
public:
    using TFmxObject::TFmxObject;
    bool RefuseChildren = false;
    int ParentChanges = 0;

protected:
    void DoAddObject(TFmxObject* AObject) override
    {
        if (RefuseChildren)
            throw EArgumentException(QStringLiteral("refused"));
        TFmxObject::DoAddObject(AObject);
    }
    void ParentChanged() override { ++ParentChanges; }
    void DoRootChanged() override { ++RootChanges; }

public:
    int RootChanges = 0;
};

/// A tree top, as a form is.
class TRootNode : public TNode, public IRoot {
    Q_OBJECT
public:
    using TNode::TNode;
    TFmxObject* GetObject() override { return this; }
    TControl* GetFocused() override { return nullptr; }
    void SetFocused(TControl*) override { }
    TControl* GetCaptured() override { return nullptr; }
    void SetCaptured(TControl*) override { }
    TControl* GetHovered() override { return nullptr; }
    void SetHovered(TControl*) override { }
};

class TOther : public TPersistent {
    Q_OBJECT
};

} // namespace

TEST(ObjectModel, ClassNamesAreBareAndInheritanceIsVisible)
{
    TNode Node(nullptr);
    EXPECT_EQ(Node.ClassName(), QStringLiteral("TNode"));
    EXPECT_EQ(Node.ClassParentName(), QStringLiteral("TFmxObject"));
    EXPECT_TRUE(Node.InheritsFrom(QStringLiteral("TComponent")));
    EXPECT_FALSE(Node.InheritsFrom(QStringLiteral("TOther")));
    EXPECT_TRUE(Node.InheritsFrom<TFmxObject>());
}

TEST(ObjectModel, AssignRefusesForeignClassWithMessage)
{
    TOther A, B;
    try {
        A.Assign(&B);
        FAIL() << "Assign should refuse";
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Cannot assign a TOther to a TOther"));
    }
    EXPECT_THROW(A.Assign(nullptr), EConvertError); // nil behaves like the refusal
}

TEST(ObjectModel, OwnerBroadcastsInsertAndRemoveToEverythingItOwns)
{
    auto* Owner = new TComponent(nullptr);
    auto* First = new TObjectModelRecorder(Owner);
    First->SetName(QStringLiteral("First"));
    auto* Second = new TObjectModelRecorder(Owner);
    Second->SetName(QStringLiteral("Second"));
    auto* Third = new TComponent(nullptr);
    Third->SetName(QStringLiteral("Third"));

    Owner->InsertComponent(Third);
    EXPECT_EQ(First->Heard.last(), QStringLiteral("insert:Third"));
    EXPECT_EQ(Second->Heard.last(), QStringLiteral("insert:Third"));
    EXPECT_EQ(Owner->ComponentCount(), 3);
    EXPECT_EQ(Owner->Components(2), Third);
    EXPECT_EQ(Owner->FindComponent(QStringLiteral("second")), Second); // names ignore case

    Third->Free();
    EXPECT_EQ(First->Heard.last(), QStringLiteral("remove:Third"));
    EXPECT_EQ(Owner->ComponentCount(), 2);
    Owner->Free();
}

TEST(ObjectModel, DuplicateAndInvalidNamesAreRefused)
{
    TComponent Owner(nullptr);
    auto* A = new TComponent(&Owner);
    A->SetName(QStringLiteral("Button1"));
    auto* B = new TComponent(&Owner);
    EXPECT_THROW(B->SetName(QStringLiteral("BUTTON1")), EComponentError);
    EXPECT_THROW(B->SetName(QStringLiteral("1abc")), EComponentError);
    EXPECT_TRUE(B->Name().isEmpty());
}

TEST(ObjectModel, FreeNotificationClearsLinksBothWays)
{
    TComponent Owner(nullptr);
    auto* Watcher = new TObjectModelRecorder(nullptr);
    auto* Target = new TComponent(&Owner);
    Target->SetName(QStringLiteral("Target"));
    Watcher->Link = Target;
    Watcher->FreeNotification(Target);

    Target->Free();
    EXPECT_EQ(Watcher->Link, nullptr);

    // A watcher freed first must not be told later about anything.
    auto* Target2 = new TComponent(nullptr);
    Watcher->FreeNotification(Target2);
    Watcher->Free();
    Target2->Free();
}

// Fault: FreeNotification between two components of one owner notified twice on free (the list
// and the owner's broadcast); the original skips the list when both share an owner.
TEST(ObjectModel, FreeNotificationWithinOneOwnerNotifiesOnce)
{
    TComponent Owner(nullptr);
    auto* Watcher = new TObjectModelRecorder(&Owner);
    auto* Target = new TComponent(&Owner);
    Target->SetName(QStringLiteral("Target"));
    Watcher->Link = Target;
    Watcher->FreeNotification(Target);
    Target->FreeNotification(Watcher);
    Watcher->Heard.clear();
    Target->Free();
    EXPECT_EQ(Watcher->Heard, QStringList { QStringLiteral("remove:Target") });
    EXPECT_EQ(Watcher->Link, nullptr);

    // Freed with their owner, last first: the survivor hears of the one going first, once. That
    // holds after another link was made and dropped, which empties the list.
    auto* Owner2 = new TComponent(nullptr);
    auto* Early = new TObjectModelRecorder(Owner2);
    auto* Late = new TComponent(Owner2);
    Late->SetName(QStringLiteral("Late"));
    Early->Link = Late;
    Early->FreeNotification(Late);
    TComponent Stranger(nullptr);
    Late->FreeNotification(&Stranger);
    Late->RemoveFreeNotification(&Stranger);
    QStringList Heard;
    Early->Log = &Heard;
    Owner2->Free(); // Late goes first, and Early hears of it (then of its own going)
    EXPECT_EQ(Heard.count(QStringLiteral("remove:Late")), 1);
    EXPECT_EQ(Heard.value(0), QStringLiteral("remove:Late"));
}

TEST(ObjectModel, FreeingAParentFreesChildrenAndTheirOwnersHear)
{
    auto* Owner = new TObjectModelRecorder(nullptr);
    auto* Watch = new TObjectModelRecorder(Owner);
    auto* Parent = new TNode(nullptr);
    auto* Child = new TNode(Owner);
    Child->SetName(QStringLiteral("Child"));
    auto* GrandChild = new TNode(Owner);
    GrandChild->SetName(QStringLiteral("GrandChild"));
    Child->SetParent(Parent);
    GrandChild->SetParent(Child);
    EXPECT_EQ(Child->ParentChanges, 1);

    Parent->Free();
    EXPECT_EQ(Owner->ComponentCount(), 1); // only Watch is left
    EXPECT_TRUE(Watch->Heard.contains(QStringLiteral("remove:Child")));
    EXPECT_TRUE(Watch->Heard.contains(QStringLiteral("remove:GrandChild")));
    Owner->Free();
}

TEST(ObjectModel, FreeingAnOwnerDetachesOwnedChildrenFromForeignParents)
{
    auto* Owner = new TComponent(nullptr);
    TNode Parent(nullptr);
    auto* Child = new TNode(Owner);
    Child->SetParent(&Parent);
    ASSERT_EQ(Parent.ChildrenCount(), 1);
    Owner->Free();
    EXPECT_EQ(Parent.ChildrenCount(), 0);
}

TEST(ObjectModel, ParentCanRefuseAChildByRaising)
{
    TNode Parent(nullptr);
    TNode Other(nullptr);
    auto* Child = new TNode(nullptr);
    Child->SetParent(&Other);
    Parent.RefuseChildren = true;
    EXPECT_THROW(Child->SetParent(&Parent), EArgumentException);
    EXPECT_EQ(Child->Parent(), &Other); // nothing changed
    Child->Free();
}

TEST(ObjectModel, ChildOrderIndexAndZOrder)
{
    TNode Parent(nullptr);
    TNode *A = new TNode(nullptr), *B = new TNode(nullptr), *C = new TNode(nullptr);
    Parent.AddObject(A);
    Parent.AddObject(B);
    Parent.InsertObject(0, C);
    EXPECT_EQ(Parent.Children(), (QList<TFmxObject*> { C, A, B }));
    C->BringToFront();
    EXPECT_EQ(C->Index(), 2);
    B->SendToBack();
    EXPECT_EQ(Parent.Children(), (QList<TFmxObject*> { B, A, C }));
    A->SetIndex(99); // clamps
    EXPECT_EQ(A->Index(), 2);
    EXPECT_THROW(Parent.SetParent(A), EInvalidOperation); // no cycles
}

TEST(ObjectModel, DestroyingIsSetBeforeDestructorsAndReachesOwnedComponents)
{
    struct TProbe : TComponent {
        using TComponent::TComponent;
        bool* SawDestroying = nullptr;
        ~TProbe() override { *SawDestroying = ComponentState().testFlag(csDestroying); }
    };
    bool Saw = false;
    auto* Owner = new TComponent(nullptr);
    auto* Probe = new TProbe(Owner);
    Probe->SawDestroying = &Saw;
    Owner->BeforeDestruction();
    EXPECT_TRUE(Probe->ComponentState().testFlag(csDestroying));
    delete Owner;
    EXPECT_TRUE(Saw);
}

TEST(ObjectModel, LoadingBracketRunsLoadedInCreationOrder)
{
    QStringList Order;
    struct TLoadProbe : TComponent {
        QStringList* Log;
        TLoadProbe(TComponent* O, QStringList* L, const char* N)
            : TComponent(O)
            , Log(L)
        {
            SetName(N);
        }
        void Loaded() override
        {
            *Log << QStringLiteral("%1:%2").arg(Name()).arg(ComponentState().testFlag(csLoading));
            TComponent::Loaded();
        }
    };
    TLoadProbe Root(nullptr, &Order, "Root");
    auto* A = new TLoadProbe(&Root, &Order, "A");
    new TLoadProbe(&Root, &Order, "B");
    LoadComponentTree(&Root);
    // Each Loaded clears only its own csLoading: later components are still loading.
    EXPECT_EQ(Order, (QStringList { "Root:1", "A:1", "B:1" }));
    EXPECT_FALSE(A->ComponentState().testFlag(csLoading));
}

// Fault: LoadComponentTree kept raw pointers, so when one component's Loaded freed another still
// waiting for its own (a section dropping a label the designer placed on the form), Loaded ran
// on freed memory.
TEST(ObjectModel, LoadingSkipsAComponentThatAnEarlierLoadedFreed)
{
    struct TLoadLog : TComponent {
        using TComponent::TComponent;
        QStringList* Log = nullptr;
        TComponent* ToFree = nullptr;
        void Loaded() override
        {
            TComponent::Loaded();
            *Log << Name();
            FreeAndNil(ToFree);
        }
    };
    QStringList Log;
    TComponent Form(nullptr);
    auto Add = [&](const char* Name) {
        TLoadLog* C = new fwtest::TPoisonedOnFree<TLoadLog>(&Form);
        C->SetName(QString::fromLatin1(Name));
        C->Log = &Log;
        return C;
    };
    TLoadLog* Section = Add("Section");
    Section->ToFree = Add("Label");
    Add("After");
    LoadComponentTree(&Form);
    EXPECT_EQ(Log, (QStringList { "Section", "After" }));
    EXPECT_EQ(Form.ComponentCount(), 2);
}

// Fault: an object that reached itself through its children and owned components (a control that
// owns its own parent) was destroyed a second time from inside its own destructor.
TEST(ObjectModel, AnOwnershipLoopFreesEveryObjectOnce)
{
    struct TCounted : TControl {
        using TControl::TControl;
        int* Destroyed = nullptr;
        ~TCounted() override { ++*Destroyed; }
    };
    // Objects 0 to 2; each case closes a loop through them, then frees one.
    const struct {
        const char* What;
        std::function<void(TCounted* const*)> Link;
        int Freed;
    } Cases[] = {
        { "a child owns its parent; the parent is freed",
            [](TCounted* const* O) {
                O[0]->InsertComponent(O[1]);
                O[1]->SetParent(O[0]);
            },
            1 },
        { "a child owns its parent; the child is freed",
            [](TCounted* const* O) {
                O[0]->InsertComponent(O[1]);
                O[1]->SetParent(O[0]);
            },
            0 },
        { "a grandchild owns its grandparent",
            [](TCounted* const* O) {
                O[0]->SetParent(O[1]);
                O[1]->SetParent(O[2]);
                O[0]->InsertComponent(O[2]);
            },
            2 },
    };
    for (const auto& C : Cases) {
        int Destroyed[3] = {};
        TCounted* Objects[3];
        for (int I = 0; I < 3; ++I) {
            Objects[I] = new fwtest::TPoisonedOnFree<TCounted>(nullptr);
            Objects[I]->Destroyed = &Destroyed[I];
        }
        C.Link(Objects);
        Objects[C.Freed]->Free();
        // What the loop did not reach is still there.
        for (int I = 0; I < 3; ++I)
            if (Destroyed[I] == 0)
                Objects[I]->Free();
        EXPECT_EQ(Destroyed[0], 1) << C.What;
        EXPECT_EQ(Destroyed[1], 1) << C.What;
        EXPECT_EQ(Destroyed[2], 1) << C.What;
    }
}

// Fault: a component made the owner of itself or of one of its owners told itself of the
// insertion forever.
TEST(ObjectModel, AComponentCannotOwnItsOwnOwner)
{
    TComponent Top(nullptr);
    auto* Middle = new TComponent(&Top);
    auto* Bottom = new TComponent(Middle);
    EXPECT_THROW(Bottom->InsertComponent(&Top), EComponentError);
    EXPECT_THROW(Bottom->InsertComponent(Middle), EComponentError);
    EXPECT_THROW(Bottom->InsertComponent(Bottom), EComponentError);
    EXPECT_EQ(Top.Owner(), nullptr) << "nothing changed";
    EXPECT_EQ(Middle->Owner(), &Top);
    EXPECT_EQ(Bottom->Owner(), Middle);
}

TEST(ObjectModel, RootChangesReachTheMovedObjectAndItsDescendantsOnce)
{
    auto* FormA = new TRootNode(nullptr);
    auto* FormB = new TRootNode(nullptr);
    auto* Panel = new TNode(FormA);
    auto* Inner = new TNode(FormA);
    Inner->SetParent(Panel); // no root yet above the panel: nothing changes
    EXPECT_EQ(Inner->RootChanges, 0);

    const struct {
        TFmxObject* NewParent;
        int Expected; // root changes each of Panel and Inner has seen so far
    } Steps[] = {
        { FormA, 1 }, // onto a form: the whole subtree hears of it
        { FormA, 1 }, // the same parent again: no move at all
        { FormB, 2 }, // straight to another form: once, not via "no root"
        { nullptr, 3 }, // out of every form
    };
    for (const auto& Step : Steps) {
        Panel->SetParent(Step.NewParent);
        EXPECT_EQ(Panel->RootChanges, Step.Expected);
        EXPECT_EQ(Inner->RootChanges, Step.Expected);
    }

    auto* Holder = new TNode(FormA);
    Holder->SetParent(FormB);
    const int Before = Holder->RootChanges;
    auto* Sibling = new TNode(FormA);
    Sibling->SetParent(FormB);
    Holder->SetParent(Sibling); // a move within one form keeps its root
    EXPECT_EQ(Holder->RootChanges, Before);

    Panel->Free();
    FormA->Free();
    FormB->Free();
}

#include "ObjectModelTest.moc"
