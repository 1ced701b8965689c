#pragma once
// The base of the style groups with its "not set" rules, and the groups that style every
// component alike: fonts, the stock controls and the grid's colours. The groups of each family of
// components are in the header of their own (Quarvel.StyleController.Groups.Controls.h, ...).

#include "core/Quarvel.Types.h"
#include "framework/Canvas.h"
#include "framework/Classes.h"
#include "framework/Event.h"
#include "framework/Types.h"

#include <QList>
#include <QString>

#include <memory>

namespace fw {
class TFmxObject;
} // namespace fw

namespace Quarvel {

inline namespace StyleEnums {
Q_NAMESPACE

/// A three-state flag of the style groups: sbNotSet leaves the component's own value alone.
enum class TQuarvelStyleBoolean : uint8_t { sbNotSet, sbFalse, sbTrue };
Q_ENUM_NS(TQuarvelStyleBoolean)

/// The switch shape a controller asks for; sssNotSet leaves the switch's own.
enum class TQuarvelStyleSwitchShape : uint8_t { sssNotSet, sssRound, sssSquare, sssTrackbar };
Q_ENUM_NS(TQuarvelStyleSwitchShape)

} // namespace StyleEnums

class TQuarvelStyleController;

/// Base of the style groups. Colours are not set at 0, numbers below 0 (held as -1), flags at
/// sbNotSet and texts when empty; a component copies a value over its own only when it is set.
class TQuarvelStyleGroup : public fw::TPersistent {
    Q_OBJECT
public:
    explicit TQuarvelStyleGroup(fw::TComponent* AOwner = nullptr)
        : FOwner(AOwner)
    {
    }

    /// Copies every published value from a group of exactly the same class through the setters,
    /// so each value that differs notifies once; any other source raises EConvertError.
    void Assign(fw::TPersistent* Source) override;
    fw::TPersistent* GetOwner() const override { return FOwner; }

protected:
    void SetIntegerValue(fw::TAlphaColor& Field, fw::TAlphaColor Value);
    void SetSingleValue(float& Field, float Value);
    void SetByteValue(TQuarvelStyleBoolean& Field, TQuarvelStyleBoolean Value);
    void SetStringValue(QString& Field, const QString& Value);
    /// Tells the owning controller; a group without one, or with another owner, tells nobody.
    void Changed();

private:
    fw::TComponent* FOwner = nullptr;
};

class TQuarvelFontStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(QString Family READ Family WRITE SetFamily)
    Q_PROPERTY(float Size READ Size WRITE SetSize)
    Q_CLASSINFO("default:Size", "nodefault")
public:
    explicit TQuarvelFontStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    const QString& Family() const { return FFamily; }
    void SetFamily(const QString& Value);
    float Size() const { return FSize; }
    void SetSize(float Value);

private:
    QString FFamily;
    float FSize = -1.0f;
};

class TQuarvelStandardControlStyles : public TQuarvelStyleGroup {
    Q_OBJECT
    Q_PROPERTY(uint TextColor READ TextColor WRITE SetTextColor)
    Q_CLASSINFO("default:TextColor", "0")
public:
    explicit TQuarvelStandardControlStyles(fw::TComponent* AOwner = nullptr)
        : TQuarvelStyleGroup(AOwner)
    {
    }

    fw::TAlphaColor TextColor() const { return FTextColor; }
    void SetTextColor(fw::TAlphaColor Value);

private:
    fw::TAlphaColor FTextColor = 0;
};

class TQuarvelAdvancedGridColors : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(uint HeaderBackgroundColor READ HeaderBackgroundColor WRITE SetHeaderBackgroundColor)
    Q_CLASSINFO("default:HeaderBackgroundColor", "nodefault")
    Q_PROPERTY(uint HeaderFontColor READ HeaderFontColor WRITE SetHeaderFontColor)
    Q_CLASSINFO("default:HeaderFontColor", "nodefault")
    Q_PROPERTY(uint BackgroundColor READ BackgroundColor WRITE SetBackgroundColor)
    Q_CLASSINFO("default:BackgroundColor", "nodefault")
    Q_PROPERTY(uint FontColor READ FontColor WRITE SetFontColor)
    Q_CLASSINFO("default:FontColor", "nodefault")
    Q_PROPERTY(uint BorderColor READ BorderColor WRITE SetBorderColor)
    Q_CLASSINFO("default:BorderColor", "nodefault")
    Q_PROPERTY(uint AlternateRowColor READ AlternateRowColor WRITE SetAlternateRowColor)
    Q_CLASSINFO("default:AlternateRowColor", "nodefault")
    Q_PROPERTY(uint SelectedRowColor READ SelectedRowColor WRITE SetSelectedRowColor)
    Q_CLASSINFO("default:SelectedRowColor", "nodefault")
    Q_PROPERTY(uint HoverColor READ HoverColor WRITE SetHoverColor)
    Q_CLASSINFO("default:HoverColor", "nodefault")
public:
    explicit TQuarvelAdvancedGridColors(fw::TComponent* AOwner = nullptr)
        : FOwner(AOwner)
    {
    }

    /// Copies the published values of a set of exactly this class through the setters.
    void Assign(fw::TPersistent* Source) override;
    fw::TPersistent* GetOwner() const override { return FOwner; }

    fw::TAlphaColor HeaderBackgroundColor() const { return FHeaderBackgroundColor; }
    void SetHeaderBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor HeaderFontColor() const { return FHeaderFontColor; }
    void SetHeaderFontColor(fw::TAlphaColor Value);
    fw::TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(fw::TAlphaColor Value);
    fw::TAlphaColor FontColor() const { return FFontColor; }
    void SetFontColor(fw::TAlphaColor Value);
    fw::TAlphaColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(fw::TAlphaColor Value);
    fw::TAlphaColor AlternateRowColor() const { return FAlternateRowColor; }
    void SetAlternateRowColor(fw::TAlphaColor Value);
    fw::TAlphaColor SelectedRowColor() const { return FSelectedRowColor; }
    void SetSelectedRowColor(fw::TAlphaColor Value);
    fw::TAlphaColor HoverColor() const { return FHoverColor; }
    void SetHoverColor(fw::TAlphaColor Value);

private:
    void Changed();

    fw::TComponent* FOwner = nullptr;
    fw::TAlphaColor FHeaderBackgroundColor = 0xFFD3D3D3;
    fw::TAlphaColor FHeaderFontColor = 0xFF000000;
    fw::TAlphaColor FBackgroundColor = 0xFFFFFFFF;
    fw::TAlphaColor FFontColor = 0xFF000000;
    fw::TAlphaColor FBorderColor = 0xFF808080;
    fw::TAlphaColor FAlternateRowColor = 0xFFF5F5F5;
    fw::TAlphaColor FSelectedRowColor = 0xFFADD8E6;
    fw::TAlphaColor FHoverColor = 0xFFFFFFE0;
};

class TQuarvelLayoutColors : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(uint StandardColor READ StandardColor WRITE SetStandardColor)
    Q_CLASSINFO("default:StandardColor", "nodefault")
    Q_PROPERTY(uint HoverColor READ HoverColor WRITE SetHoverColor)
    Q_CLASSINFO("default:HoverColor", "nodefault")
    Q_PROPERTY(uint ClickedColor READ ClickedColor WRITE SetClickedColor)
    Q_CLASSINFO("default:ClickedColor", "nodefault")
    Q_PROPERTY(uint EvenRowColor READ EvenRowColor WRITE SetEvenRowColor)
    Q_CLASSINFO("default:EvenRowColor", "nodefault")
    Q_PROPERTY(uint OddRowColor READ OddRowColor WRITE SetOddRowColor)
    Q_CLASSINFO("default:OddRowColor", "nodefault")
public:
    explicit TQuarvelLayoutColors(fw::TComponent* AOwner = nullptr)
        : FOwner(AOwner)
    {
    }

    /// Copies the published values of a set of exactly this class through the setters.
    void Assign(fw::TPersistent* Source) override;
    fw::TPersistent* GetOwner() const override { return FOwner; }

    fw::TAlphaColor StandardColor() const { return FStandardColor; }
    void SetStandardColor(fw::TAlphaColor Value);
    fw::TAlphaColor HoverColor() const { return FHoverColor; }
    void SetHoverColor(fw::TAlphaColor Value);
    fw::TAlphaColor ClickedColor() const { return FClickedColor; }
    void SetClickedColor(fw::TAlphaColor Value);
    fw::TAlphaColor EvenRowColor() const { return FEvenRowColor; }
    void SetEvenRowColor(fw::TAlphaColor Value);
    fw::TAlphaColor OddRowColor() const { return FOddRowColor; }
    void SetOddRowColor(fw::TAlphaColor Value);

private:
    void Changed();

    fw::TComponent* FOwner = nullptr;
    fw::TAlphaColor FStandardColor = 0;
    fw::TAlphaColor FHoverColor = 0;
    fw::TAlphaColor FClickedColor = 0;
    fw::TAlphaColor FEvenRowColor = 0;
    fw::TAlphaColor FOddRowColor = 0;
};

} // namespace Quarvel
