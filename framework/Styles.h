#pragma once
// Styles: trees of named style objects that styled controls clone their looks from.
//
// A style is a tree of ordinary objects (TLayout, TRectangle, TText, animations, ...) under a
// container; each top-level resource carries a StyleName ("labelstyle", "buttonstyle") and so do
// the parts a control looks for inside it ("text", "background", "content"). A TStyleBook holds
// one style; a form shows its controls in its StyleBook's style. TStyleManager answers which
// style is active: the form's book, else the application's (SetStyle), else the platform
// default, which is the built-in light look unless switched to the dark one. A resource missing
// from a book is taken from the next style along that chain.
//
// The built-in looks are assembled from a registry of builders, one per style name, each
// called with the look's palette. A stock control that needs a style of its own registers its
// builder once (RegisterStyleResource) and both looks, and every book made from them, have it.

#include "framework/FmxObject.h"
#include "framework/Types.h"

#include <QStringList>

#include <functional>

namespace fw {

class IScene;
class TCanvas;

inline namespace StyleTypes {
Q_NAMESPACE

/// The built-in look a style book holds. None: the book holds only what code or a stream adds.
enum class TStyleLook { None, Light, Dark };
Q_ENUM_NS(TStyleLook)

} // namespace StyleTypes

/// The colours a built-in look is drawn in; builders read them instead of naming colours.
struct TStylePalette {
    TStyleLook Look = TStyleLook::Light;
    TAlphaColor Background = 0; ///< forms and scroll areas
    TAlphaColor Text = 0; ///< labels and most text
    TAlphaColor SecondaryText = 0; ///< prompts and hints
    TAlphaColor ControlFill = 0; ///< button faces
    TAlphaColor ControlStroke = 0;
    TAlphaColor ControlHot = 0; ///< a face under the pointer
    TAlphaColor EditFill = 0;
    TAlphaColor EditStroke = 0; ///< the light 1 px frame of edits, boxes, lists and bars
    TAlphaColor HeaderFill = 0;
    TAlphaColor HeaderText = 0;
    TAlphaColor Accent = 0; ///< the primary colour: checked states, filled bars, selections
    TAlphaColor AccentText = 0; ///< text on the accent colour
    TAlphaColor FocusRing = 0; ///< the focus ring: the primary colour at full strength (FocusRing.h)
    float CornerRadius = 0; ///< the corners of frames and focus rings
    float FontSize = 0; ///< the text of the stock controls, in pixels
};

/// The palette of a built-in look (None answers the light one).
const TStylePalette& StylePalette(TStyleLook Look);

/// Makes one style resource for a look; the caller owns the result. The registry sets the
/// result's StyleName to the name it was registered under.
using TStyleResourceBuilder = std::function<TFmxObject*(const TStylePalette& Palette)>;

/// Registers (or replaces) the builder of the resource StyleName for the built-in looks. Styles
/// already built from the looks get the new resource at once.
void RegisterStyleResource(const QString& StyleName, TStyleResourceBuilder Builder);
/// Registers StyleName as the resource SourceName built in Look whatever look a style holds, for
/// controls that sit on a surface of one look inside a form shown in the other. Nothing when
/// SourceName has no builder.
void RegisterStyleResourceInLook(const QString& StyleName, const QString& SourceName, TStyleLook Look);
/// The style names registered, in registration order.
QStringList RegisteredStyleResources();
/// Builds every registered resource for Look into Container (after removing any resource of
/// the same name there). Nothing for TStyleLook::None.
void BuildStyleResources(TFmxObject* Container, TStyleLook Look);

/// How CloneStyleObject makes an object of a class. Shapes, text, layouts and animations are
/// known; another class registers a factory here or with the form streams' RegisterClass.
using TStyleObjectFactory = std::function<TFmxObject*()>;
void RegisterStyleClass(const QMetaObject* Class, TStyleObjectFactory Factory);
template <class T> void RegisterStyleClass()
{
    RegisterStyleClass(&T::staticMetaObject, [] { return new T(nullptr); });
}

/// A deep copy of a style object: an object of the same class with the same stored published
/// properties (StyleName included), and copies of its children. No owner. nullptr when the class
/// cannot be made; children of unknown classes are left out.
TFmxObject* CloneStyleObject(const TFmxObject* Source);

/// The resource named AStyleLookup anywhere under AStyle (nullptr for a null style).
TFmxObject* FindStyleResource(const TFmxObject* AStyle, const QString& AStyleLookup);

// ---------------------------------------------------------------- TStyleContainer

/// The root of a style tree. It is never shown; its children are the resources.
class TStyleContainer : public TFmxObject {
    Q_OBJECT
public:
    explicit TStyleContainer(TComponent* AOwner = nullptr);
};

// ---------------------------------------------------------------- TStyleBook

/// A component holding one style. Forms use it through their StyleBook property.
class TStyleBook : public TFmxObject {
    Q_OBJECT
    Q_PROPERTY(fw::TStyleLook Look READ Look WRITE SetLook)
    Q_CLASSINFO("default:Look", "None")
public:
    explicit TStyleBook(TComponent* AOwner);
    ~TStyleBook() override;

    /// The built-in look the book holds. By default None (an empty style). Setting it rebuilds
    /// the style from the registered builders and restyles the forms that use the book.
    TStyleLook Look() const { return FLook; }
    void SetLook(TStyleLook Value);

    /// The root of the book's style tree; never nullptr. Code may add resources under it, then
    /// call StyleChanged.
    TFmxObject* Style() const { return FStyle; }
    /// Tells every form that shows this book, and the application when it is the global style,
    /// that the style's content changed: their styled controls reload their styles.
    void StyleChanged();

    void Loaded() override;

private:
    friend void RegisterStyleResource(const QString&, TStyleResourceBuilder);
    void Rebuild();

    TStyleLook FLook = TStyleLook::None;
    TStyleContainer* FStyle = nullptr;
};

// ---------------------------------------------------------------- TStyleManager

/// Which style is active where. Main thread only, like the controls that ask.
class TStyleManager {
public:
    /// The application's style: the book given to SetStyle, else the platform default style.
    static TFmxObject* ActiveStyle(TObject* Context = nullptr);
    /// The style a scene shows: the StyleBook of the form behind it when it has one, else the
    /// application's style.
    static TFmxObject* ActiveStyleForScene(IScene* Scene);
    /// The StyleBook of the form behind a scene, or nullptr.
    static TStyleBook* StyleBookOfScene(IScene* Scene);
    /// The resource AStyleLookup as a control in Scene (nullptr: none) finds it: in the scene's
    /// book, else in the application's style, else in the platform default style.
    static TFmxObject* FindStyleResource(IScene* Scene, const QString& AStyleLookup);

    /// Makes Book the application's style (nullptr: back to the platform default). The book is
    /// not owned; freeing it returns to the default. Every form restyles and one
    /// TStyleChangedMessage without a scene goes out.
    static void SetStyle(TStyleBook* Book);
    static TStyleBook* Style();
    /// The look of the platform default style. By default Light; switching it behaves as SetStyle.
    static TStyleLook DefaultLook();
    static void SetDefaultLook(TStyleLook Value);
    /// The shared style tree of a built-in look (Light for None), built on first use.
    static TFmxObject* LookStyle(TStyleLook Look);

    /// Restyles the styled controls of every form and sends one TStyleChangedMessage without a
    /// scene. Controls on no form notice the change the next time they paint or look their style up.
    static void UpdateScenes();
    /// Grows whenever the application's style or a style's content changes; styled controls
    /// compare it to know their loaded style is out of date.
    static uint32_t StyleGeneration();
};

/// Paints the "backgroundstyle" of the scene's style into ARect: the fill of a shape resource
/// (any brush), else nothing. False when the style has no usable background.
bool PaintStyleBackground(TCanvas* ACanvas, const TRectF& ARect, IScene* Scene);

} // namespace fw
