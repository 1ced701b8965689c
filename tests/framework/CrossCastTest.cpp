// A control finds its scene and root by the class of the object at the top of its tree; the answer
// is kept per class. These trees change their top between classes that implement the interfaces
// at different places, or not at all, more of them than the memo holds.

#include "framework/CrossCast.h"
#include "framework/Controls.h"

#include <gtest/gtest.h>

#include <QList>

#include <typeinfo>

using namespace fw;

namespace {

// A scene only; the interface sits after the object in the layout, away from offset zero.
class TSceneTop : public TFmxObject, public IScene {
public:
    using TFmxObject::TFmxObject;
    void AddUpdateRect(const TRectF& R) override { Updates.append(R); }
    TCanvas* GetCanvas() override { return nullptr; }
    float GetSceneScale() override { return 1; }
    QList<TRectF> Updates;
};

// Another class with the same interface at the same place.
class TDerivedSceneTop : public TSceneTop {
public:
    using TSceneTop::TSceneTop;
    int32_t Extra = 7;
};

// A root only, with the interfaces in the other order.
class TRootTop : public TFmxObject, public IRoot {
public:
    using TFmxObject::TFmxObject;
    TFmxObject* GetObject() override { return this; }
    TControl* GetFocused() override { return nullptr; }
    void SetFocused(TControl*) override { }
    TControl* GetCaptured() override { return nullptr; }
    void SetCaptured(TControl*) override { }
    TControl* GetHovered() override { return nullptr; }
    void SetHovered(TControl*) override { }
};

// Both, root first.
class TBothTop : public TFmxObject, public IRoot, public IScene {
public:
    using TFmxObject::TFmxObject;
    TFmxObject* GetObject() override { return this; }
    TControl* GetFocused() override { return nullptr; }
    void SetFocused(TControl*) override { }
    TControl* GetCaptured() override { return nullptr; }
    void SetCaptured(TControl*) override { }
    TControl* GetHovered() override { return nullptr; }
    void SetHovered(TControl*) override { }
    void AddUpdateRect(const TRectF& R) override { Updates.append(R); }
    TCanvas* GetCanvas() override { return nullptr; }
    float GetSceneScale() override { return 1; }
    QList<TRectF> Updates;
};

// Neither.
class TPlainTop : public TFmxObject {
public:
    using TFmxObject::TFmxObject;
};

class IProbe {
public:
    virtual ~IProbe() = default;
};

struct TProbeSightings {
    IProbe* Cached = nullptr;
    IProbe* Actual = nullptr;
};

// Reaches the interface through a virtual base, whose place depends on the most derived class. It
// asks for the interface while it is built and torn down, when a derived object runs as this
// class but keeps its own layout.
class TVirtualProbe : public TFmxObject, public virtual IProbe {
public:
    TVirtualProbe(TProbeSightings* Built, TProbeSightings* TornDown)
        : TFmxObject(nullptr)
        , FTornDown(TornDown)
    {
        Look(Built);
    }
    ~TVirtualProbe() override { Look(FTornDown); }

private:
    void Look(TProbeSightings* Sightings)
    {
        TFmxObject* Self = this;
        Sightings->Cached = CachedCrossCast<IProbe>(Self);
        Sightings->Actual = dynamic_cast<IProbe*>(Self);
    }
    TProbeSightings* FTornDown;
};

// Puts the virtual base further away.
class TWiderProbe : public TVirtualProbe {
public:
    using TVirtualProbe::TVirtualProbe;
    char Wide[64] = {};
};

} // namespace

// Fault: the memo was kept per class, so an interface reached through a virtual base was found at
// the place a whole object of the class has it while a derived object was built or torn down.
TEST(CrossCast, AnInterfaceThroughAVirtualBaseIsFoundWhileADerivedObjectIsBuiltAndTornDown)
{
    TProbeSightings OfWhole, Built, TornDown;
    {
        TVirtualProbe Whole(&OfWhole, &OfWhole);
        TFmxObject* Top = &Whole;
        EXPECT_EQ(CachedCrossCast<IProbe>(Top), static_cast<IProbe*>(&Whole)); // now kept for the class
        TWiderProbe Wider(&Built, &TornDown);
        EXPECT_EQ(Built.Cached, Built.Actual) << "while built";
        Top = &Wider;
        EXPECT_EQ(CachedCrossCast<IProbe>(Top), static_cast<IProbe*>(&Wider));
        Top = &Whole;
        EXPECT_EQ(CachedCrossCast<IProbe>(Top), static_cast<IProbe*>(&Whole));
        // Wider goes first, while Whole's answer is still kept.
    }
    EXPECT_EQ(TornDown.Cached, TornDown.Actual) << "while torn down";
}

TEST(CrossCast, SceneAndRootFollowTheClassOfTheTopAcrossManyClasses)
{
    TSceneTop Scene(nullptr);
    TDerivedSceneTop Derived(nullptr);
    TRootTop Root(nullptr);
    TBothTop Both(nullptr);
    TPlainTop Plain(nullptr);
    TControl Middle(nullptr); // a control on top: neither interface
    TFmxObject* const Tops[] = { &Scene, &Derived, &Root, &Both, &Plain, &Middle };

    auto* C = new TControl(nullptr);
    C->SetBounds(1, 2, 10, 10);
    // Round after round, so that every class is asked again after the others pushed it out.
    for (int Round = 0; Round < 3; ++Round) {
        for (TFmxObject* Top : Tops) {
            C->SetParent(Top);
            EXPECT_EQ(C->Scene(), dynamic_cast<IScene*>(Top)) << typeid(*Top).name();
            EXPECT_EQ(C->Root(), dynamic_cast<IRoot*>(Top)) << typeid(*Top).name();
        }
    }
    // The interface found is the object's own: a repaint lands in that scene and no other.
    C->SetParent(&Derived);
    Scene.Updates.clear();
    Derived.Updates.clear();
    C->Repaint();
    EXPECT_TRUE(Scene.Updates.isEmpty());
    EXPECT_EQ(Derived.Updates.size(), 1);
    C->SetParent(&Both);
    C->Repaint();
    EXPECT_EQ(Both.Updates.size(), 1);
    C->SetParent(nullptr);
    C->Free();
}
