#pragma once
// Shared pieces of the grid tests: a child that publishes its class object and its layout index,
// a stream root, and a small fixture that builds a loaded grid of a given size.

#include "core/Quarvel.Layout.h"

#include "framework/Actions.h"
#include "framework/Controls.h"

#include <QStringList>

namespace LayoutTest {

/// A suite-like component: publishes QuarvelCSS and LayoutIndex, counts its own OnChange calls.
class TQuarvelTestBox : public fw::TControl {
    Q_OBJECT
    Q_PROPERTY(Quarvel::TQuarvelCSS* QuarvelCSS READ QuarvelCSS WRITE SetQuarvelCSS)
    Q_PROPERTY(int LayoutIndex READ LayoutIndex WRITE SetLayoutIndex)
    Q_CLASSINFO("default:LayoutIndex", "-1")
public:
    explicit TQuarvelTestBox(fw::TComponent* AOwner);
    ~TQuarvelTestBox() override;
    Quarvel::TQuarvelCSS* QuarvelCSS() const { return FQuarvelCSS; }
    void SetQuarvelCSS(Quarvel::TQuarvelCSS* Value) { FQuarvelCSS->Assign(Value); }
    int32_t LayoutIndex() { return Quarvel::GetControlLayoutIndex(this); }
    void SetLayoutIndex(int32_t Value) { Quarvel::SetControlLayoutIndex(this, Value); }
    /// Frees the class object and publishes a new one with Classes, as a component that rebuilds
    /// its parts would.
    void ReplaceClassObject(const QString& Classes);
    /// Calls of the handler the component put on its own class object.
    int32_t OwnChanges = 0;

private:
    void OwnChange(fw::TObject*) { ++OwnChanges; }
    Quarvel::TQuarvelCSS* FQuarvelCSS = nullptr;
};

/// Takes the caption interface without a meta-object of its own, so it shares its base's; its
/// text changes silently.
class TCaptionedTestBox : public TQuarvelTestBox, public fw::ICaption {
public:
    using TQuarvelTestBox::TQuarvelTestBox;
    QString GetText() const override { return FText; }
    void SetText(const QString& Value) override { FText = Value; }

private:
    QString FText;
};

/// Names that steer the default classes.
class TQuarvelTestLabel : public TQuarvelTestBox {
    Q_OBJECT
public:
    using TQuarvelTestBox::TQuarvelTestBox;
};

class TQuarvelTestEdit : public TQuarvelTestBox {
    Q_OBJECT
public:
    using TQuarvelTestBox::TQuarvelTestBox;
};

class TQuarvelTestButton : public TQuarvelTestBox {
    Q_OBJECT
public:
    using TQuarvelTestBox::TQuarvelTestBox;
};

/// The root of streamed test forms.
class TLayoutTestRoot : public fw::TComponent {
    Q_OBJECT
public:
    explicit TLayoutTestRoot(fw::TComponent* AOwner = nullptr)
        : fw::TComponent(AOwner)
    {
    }
};

/// A loaded grid W x H (padding 0) owned by a root that also owns every child made through Add.
struct TGridFixture {
    explicit TGridFixture(float W = 600, float H = 400);
    ~TGridFixture();
    /// A box with the given classes and height, added at run time.
    TQuarvelTestBox* Add(const QString& Classes = QString(), float Height = 50);
    template <class T> T* AddOf(const QString& Classes = QString(), float Height = 50)
    {
        auto* B = new T(Root);
        B->SetHeight(Height);
        B->SetParent(Grid);
        if (!Classes.isNull())
            B->QuarvelCSS()->SetCSSClasses(Classes);
        return B;
    }
    fw::TComponent* Root = nullptr;
    Quarvel::TQuarvelLayout* Grid = nullptr;
};

/// Registers the test classes and the grid with the form streams.
void RegisterLayoutTestClasses();

} // namespace LayoutTest
