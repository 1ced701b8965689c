/*
 * Builds the built-in looks from registered builder functions and decides which style object a
 * name stands for in a given scene. A lookup tries the form's StyleBook, then the application-wide
 * book, then the default look, whose container is built on first use. Style objects in these
 * containers serve as templates: controls take copies through CloneStyleObject. Changes to books,
 * looks or registrations raise one shared generation number, which controls compare with the
 * number they loaded under. UpdateScenes and StyleChanged also restyle open forms at once and send
 * a message.
 */
#include "framework/Styles.h"

#include "framework/Animations.h"
#include "framework/ButtonStyles.h"
#include "framework/Canvas.h"
#include "framework/FormStreams.h"
#include "framework/Forms.h"
#include "framework/Messages.h"
#include "framework/Reflection.h"
#include "framework/Shapes.h"
#include "framework/StyleParts.h"
#include "framework/StyledControl.h"

#include <QHash>
#include <QPointer>

namespace fw {

namespace {

// ---------------------------------------------------------------- palettes

// The stock controls share the design of the suite's own buttons and badges: their primary
// colour, corner radius and text size.
constexpr TAlphaColor PrimaryColor = 0xFF007BFF;
constexpr float SuiteCornerRadius = 6;
constexpr float SuiteFontSize = 14;

// Colours are written as alpha, red, green, blue, and each has alpha FF. None is therefore 0,
// which PaintShape would take as "no brush".
TStylePalette MakeLightPalette()
{
    TStylePalette P;
    P.Look = TStyleLook::Light;
    P.Background = 0xFFFFFFFF;
    P.Text = 0xFF000000;
    P.SecondaryText = 0xFF6E6E6E;
    P.ControlFill = 0xFFE1E1E1;
    P.ControlStroke = 0xFFADADAD;
    P.ControlHot = 0xFFE5F1FB;
    P.EditFill = 0xFFFFFFFF;
    P.EditStroke = 0xFFCED4DA;
    P.HeaderFill = 0xFFF0F0F0;
    P.HeaderText = 0xFF000000;
    P.Accent = PrimaryColor;
    P.AccentText = 0xFFFFFFFF;
    P.FocusRing = PrimaryColor;
    P.CornerRadius = SuiteCornerRadius;
    P.FontSize = SuiteFontSize;
    return P;
}

// Only the surfaces, strokes and texts differ from the light palette; accent, focus colour, corner
// radius and font size are shared.
TStylePalette MakeDarkPalette()
{
    TStylePalette P;
    P.Look = TStyleLook::Dark;
    P.Background = 0xFF202020;
    P.Text = 0xFFFFFFFF;
    P.SecondaryText = 0xFFA8A8A8;
    P.ControlFill = 0xFF3A3A3A;
    P.ControlStroke = 0xFF5A5A5A;
    P.ControlHot = 0xFF4A4A4A;
    P.EditFill = 0xFF2B2B2B;
    P.EditStroke = 0xFF495057;
    P.HeaderFill = 0xFF2D2D2D;
    P.HeaderText = 0xFFFFFFFF;
    P.Accent = PrimaryColor;
    P.AccentText = 0xFFFFFFFF;
    P.FocusRing = PrimaryColor;
    P.CornerRadius = SuiteCornerRadius;
    P.FontSize = SuiteFontSize;
    return P;
}

// ---------------------------------------------------------------- building blocks

TText* StylesNewText(TFmxObject* Parent, TAlignLayout Align, TAlphaColor Color, TTextAlign HorzAlign)
{
    // The part is called "text" so that controls can find it; a builder that needs another name
    // sets it afterwards, as the edit's prompt does.
    auto* T = NewPart<TText>(Parent, QStringLiteral("text"), Align);
    T->SetFontColor(Color);
    T->SetHorzTextAlign(HorzAlign);
    T->SetVertTextAlign(TTextAlign::Center);
    T->SetWordWrap(false);
    return T;
}

// ---------------------------------------------------------------- the built-in resources

TFmxObject* BuildBackgroundStyle(const TStylePalette& P)
{
    // The root must itself be a shape: PaintStyleBackground casts the resource to TShape and
    // paints nothing when given a layout.
    return NewRect(nullptr, QString(), TAlignLayout::Contents, P.Background);
}

TFmxObject* BuildLabelStyle(const TStylePalette& P)
{
    auto* Root = NewPart<TLayout>(nullptr, QString(), TAlignLayout::Contents);
    StylesNewText(Root, TAlignLayout::Client, P.Text, TTextAlign::Leading);
    return Root;
}

TFmxObject* BuildHeaderItemStyle(const TStylePalette& P)
{
    auto* Root = NewPart<TLayout>(nullptr, QString(), TAlignLayout::Contents);
    // Added before the text, so that it lies beneath it.
    NewRect(Root, QStringLiteral("background"), TAlignLayout::Contents, P.HeaderFill);
    auto* Text = StylesNewText(Root, TAlignLayout::Client, P.HeaderText, TTextAlign::Leading);
    Text->Font()->SetStyle(fsBold);
    Text->Margins()->SetRect(TRectF(6, 0, 6, 0));
    return Root;
}

// The corners have a fixed radius of 3 rather than the palette's. The margins leave a text area of
// 72 by 20 in a button of 80 by 24.
TFmxObject* StylesBuildButtonStyle(const TStylePalette& P)
{
    auto* Root = NewPart<TLayout>(nullptr, QString(), TAlignLayout::Contents);
    NewRect(Root, QStringLiteral("background"), TAlignLayout::Contents, P.ControlFill, P.ControlStroke, 3);
    auto* Text = StylesNewText(Root, TAlignLayout::Client, P.Text, TTextAlign::Center);
    Text->Margins()->SetRect(TRectF(4, 2, 4, 2));
    return Root;
}

// An edit's parts: the frame ("background"), the area the text is edited in ("content", whose
// margins owners move to make room) and a right-hand container for embedded buttons ("buttons").
TFmxObject* StylesBuildEditStyle(const TStylePalette& P)
{
    auto* Root = NewPart<TLayout>(nullptr, QString(), TAlignLayout::Contents);
    auto* Background
        = NewRect(Root, QStringLiteral("background"), TAlignLayout::Contents, P.EditFill, P.EditStroke, P.CornerRadius);
    // Keeps the children off the frame's stroke, which is 1 thick. In an edit of 100 by 24 this
    // leaves 98 by 22, and the content's margins then reduce that to 92 by 18.
    Background->Padding()->SetRect(TRectF(1, 1, 1, 1));
    auto* Buttons = NewPart<TLayout>(Background, QStringLiteral("buttons"), TAlignLayout::Right);
    // Takes no room until an owner widens it; the content, aligned to the client area, gives up
    // the same width.
    Buttons->SetWidth(0);
    auto* Content = NewPart<TLayout>(Background, QStringLiteral("content"), TAlignLayout::Client);
    Content->Margins()->SetRect(TRectF(3, 2, 3, 2));
    auto* Prompt = StylesNewText(Content, TAlignLayout::Client, P.SecondaryText, TTextAlign::Leading);
    // Replaces the name "text" given by StylesNewText, so a search for "text" finds nothing in
    // this look. The prompt stays hidden until an owner shows it.
    Prompt->SetStyleName(QStringLiteral("prompt"));
    Prompt->SetVisible(false);
    return Root;
}

// The indicator spins whatever its "ani" animation turns: the animation drives the rotation of
// the layout it sits in, and the indicator starts and stops it.
TFmxObject* StylesBuildAniIndicatorStyle(const TStylePalette& P)
{
    auto* Root = NewPart<TLayout>(nullptr, QString(), TAlignLayout::Contents);
    // A three-quarter ring, so that the turning shows.
    auto* Ring = NewPart<TPath>(Root, QStringLiteral("indicator"), TAlignLayout::Contents);
    // The arc belongs to a circle of radius 10 around (12, 12). It starts at the top, (12, 2), and
    // runs clockwise through 270 degrees to the left side, (2, 12).
    Ring->Data()->SetData(QStringLiteral("M 12 2 A 10 10 0 1 1 2 12"));
    Ring->SetWrapMode(TPathWrapMode::Fit);
    // Without this the open arc would be filled as an area instead of showing as a line.
    Ring->Fill()->SetKind(TBrushKind::None);
    Ring->Stroke()->SetColor(P.Accent);
    Ring->Stroke()->SetThickness(2);
    // Made directly because NewPart also sets hit testing and alignment, which belong to visual
    // parts.
    auto* Ani = Create<TFloatAnimation>(nullptr);
    Ani->SetStyleName(QStringLiteral("ani"));
    Ani->SetPropertyName(QStringLiteral("RotationAngle"));
    Ani->SetStartValue(0);
    // 360 degrees looks the same as 0, so the loop restarts without a visible jump.
    Ani->SetStopValue(360);
    Ani->SetDuration(1);
    Ani->SetLoop(true);
    Root->AddObject(Ani);
    return Root;
}

// ---------------------------------------------------------------- the registry

struct TRegistry {
    // Names in order of first registration and in their first spelling; the containers are filled
    // in this order.
    QStringList Names;
    QHash<QString, TStyleResourceBuilder> Builders; // by lower-cased name
};

// Registering a name again, in whatever case, replaces its builder but keeps its place and
// spelling in Names. Without the check a name would be listed twice and its resource built twice.
void AddBuilder(TRegistry& R, const QString& Name, TStyleResourceBuilder Builder)
{
    const QString Key = Name.toLower();
    if (!R.Builders.contains(Key))
        R.Names.append(Name);
    R.Builders.insert(Key, std::move(Builder));
}

TRegistry& Registry()
{
    // Built on first use, so registrations made during static initialisation find it ready, and
    // never deleted, so it outlasts static destructors.
    static TRegistry* const R = [] {
        auto* Reg = new TRegistry;
        AddBuilder(*Reg, QStringLiteral("backgroundstyle"), &BuildBackgroundStyle);
        AddBuilder(*Reg, QStringLiteral("labelstyle"), &BuildLabelStyle);
        AddBuilder(*Reg, QStringLiteral("headeritemstyle"), &BuildHeaderItemStyle);
        AddBuilder(*Reg, QStringLiteral("buttonstyle"), &StylesBuildButtonStyle);
        AddBuilder(*Reg, QStringLiteral("editstyle"), &StylesBuildEditStyle);
        AddBuilder(*Reg, QStringLiteral("aniindicatorstyle"), &StylesBuildAniIndicatorStyle);
        return Reg;
    }();
    return *R;
}

// Makes Builder's resource the one child of Container with this name, ignoring case. An empty
// builder, or one that returns nullptr, just removes the old resource.
void PlaceResource(TFmxObject* Container, const QString& Name, const TStyleResourceBuilder& Builder, TStyleLook Look)
{
    // A copy of the list, because Free takes the object out of the container while the loop runs.
    const QList<TFmxObject*> Existing = Container->Children();
    for (TFmxObject* O : Existing)
        if (O->StyleName().compare(Name, Qt::CaseInsensitive) == 0)
            O->Free();
    TFmxObject* Resource = Builder ? Builder(StylePalette(Look)) : nullptr;
    if (!Resource)
        return;
    // Builders leave their root unnamed; the registered name is given here, and it is what lookups
    // search for.
    Resource->SetStyleName(Name);
    Container->AddObject(Resource);
}

// ---------------------------------------------------------------- class factories

QHash<const QMetaObject*, TStyleObjectFactory>& Factories()
{
    static auto* const F = [] {
        auto* Map = new QHash<const QMetaObject*, TStyleObjectFactory>;
        // The pointer argument is never read. It only lets the compiler deduce T, from which the
        // key and the creating function are made.
        auto Add = [Map]<class T>(T*) { Map->insert(&T::staticMetaObject, [] { return Create<T>(nullptr); }); };
        Add(static_cast<TStyleContainer*>(nullptr));
        Add(static_cast<TLayout*>(nullptr));
        Add(static_cast<TRectangle*>(nullptr));
        Add(static_cast<TEllipse*>(nullptr));
        Add(static_cast<TCircle*>(nullptr));
        Add(static_cast<TLine*>(nullptr));
        Add(static_cast<TPath*>(nullptr));
        Add(static_cast<TText*>(nullptr));
        Add(static_cast<TImage*>(nullptr));
        Add(static_cast<TFloatAnimation*>(nullptr));
        Add(static_cast<TColorAnimation*>(nullptr));
        return Map;
    }();
    return *F;
}

// Tries the factories by exact class first, then the general class registry. Returns nullptr when
// neither can make the object, and the caller then leaves it out of the copy.
TFmxObject* NewObjectOfClass(const QMetaObject* Class)
{
    const auto& F = Factories();
    if (auto It = F.constFind(Class); It != F.constEnd())
        return It.value()();
    const QString Name = TObject::BareClassName(Class);
    // The registry goes by bare name, so another class of the same name could answer; the
    // comparison prevents creating an object of the wrong class.
    if (GetClass(Name) != Class)
        return nullptr;
    TComponent* C = CreateComponentOfClass(Name, nullptr);
    auto* O = dynamic_cast<TFmxObject*>(C);
    // The registry can also make components that aren't TFmxObjects; such an object is of no use
    // here and is freed at once.
    if (!O && C)
        C->Free();
    return O;
}

// Copies every stored, writable published property, whatever its type: enumerations and sets
// declared in other headers included, which the stream helpers may not classify. Sub-objects are
// copied by their setters. A setter that refuses the value leaves that property as it was.
void CopyStoredProperties(TFmxObject* Dest, const TFmxObject* Source)
{
    // The cast only serves the call to IsStoredProp; nothing in Source is written.
    auto* From = const_cast<TFmxObject*>(Source);
    for (const TPropInfo* Info : GetPropList(Dest->metaObject())) {
        if (!Info->Property.isWritable() || !IsStoredProp(From, *Info))
            continue;
        try {
            WriteProp(Dest, *Info, ReadProp(Source, *Info));
        } catch (const std::exception&) {
        }
    }
}

// ---------------------------------------------------------------- application state

QList<TStyleBook*>& LiveBooks()
{
    static auto* const L = new QList<TStyleBook*>;
    return *L;
}

// Generation starts at 1 while a control's record starts at 0, so a control that has not loaded
// yet counts as outdated. Global doesn't own its book and turns null when the book is destroyed.
struct TManagerState {
    QPointer<TStyleBook> Global;
    TStyleLook DefaultLook = TStyleLook::Light;
    uint32_t Generation = 1;
    TStyleContainer* Looks[2] = { nullptr, nullptr }; // Light, Dark; built on first use, never freed
};

TManagerState& State()
{
    static auto* const S = new TManagerState;
    return *S;
}

int32_t LookSlot(TStyleLook Look)
{
    return Look == TStyleLook::Dark ? 1 : 0;
}

// A null Scene means the change concerns the whole application, otherwise just that form. Book is
// null when no application-wide book is set.
void SendStyleChanged(TObject* Book, IScene* Scene)
{
    TMessageManager::DefaultManager().SendMessage(nullptr, new TStyleChangedMessage(Book, Scene));
}

} // namespace

// ---------------------------------------------------------------- registry API

const TStylePalette& StylePalette(TStyleLook Look)
{
    static const TStylePalette Light = MakeLightPalette();
    static const TStylePalette Dark = MakeDarkPalette();
    return Look == TStyleLook::Dark ? Dark : Light;
}

// Adds or replaces a resource in the registry and in the containers already built. Forms are
// neither restyled nor invalidated here: controls see the raised generation at their next paint
// and reload then.
void RegisterStyleResource(const QString& StyleName, TStyleResourceBuilder Builder)
{
    if (StyleName.isEmpty())
        return;
    TRegistry& R = Registry();
    AddBuilder(R, StyleName, Builder);
    // Styles already built from the looks take the newcomer at once.
    TManagerState& S = State();
    if (S.Looks[0])
        PlaceResource(S.Looks[0], StyleName, Builder, TStyleLook::Light);
    if (S.Looks[1])
        PlaceResource(S.Looks[1], StyleName, Builder, TStyleLook::Dark);
    // Books with the look None are left alone, since their content doesn't come from the builders.
    for (TStyleBook* Book : LiveBooks())
        if (Book->Look() != TStyleLook::None)
            PlaceResource(Book->Style(), StyleName, Builder, Book->Look());
    ++S.Generation;
}

// Registers SourceName's resource under a second name, always in the colours of Look. With
// "buttonstyle" and Dark, the new name gives a dark button even in a light style. An unknown
// source registers nothing.
void RegisterStyleResourceInLook(const QString& StyleName, const QString& SourceName, TStyleLook Look)
{
    const TStyleResourceBuilder Source = Registry().Builders.value(SourceName.toLower());
    if (!Source)
        return;
    // The builder is captured by value, so replacing SourceName's builder later doesn't change
    // this resource. The palette passed in is ignored on purpose.
    RegisterStyleResource(StyleName, [Source, Look](const TStylePalette&) { return Source(StylePalette(Look)); });
}

QStringList RegisteredStyleResources()
{
    return Registry().Names;
}

// With the look None the container keeps what it has. Otherwise resources with registered names
// are replaced, and children with other names stay.
void BuildStyleResources(TFmxObject* Container, TStyleLook Look)
{
    if (!Container || Look == TStyleLook::None)
        return;
    const TRegistry& R = Registry();
    for (const QString& Name : R.Names)
        PlaceResource(Container, Name, R.Builders.value(Name.toLower()), Look);
}

void RegisterStyleClass(const QMetaObject* Class, TStyleObjectFactory Factory)
{
    if (Class && Factory)
        Factories().insert(Class, std::move(Factory));
}

// Copies the object and, by recursion, its children in their order. The result has no parent, so
// the caller must place or free it. A child whose class can't be created is left out together with
// everything below it, while its siblings are still copied.
TFmxObject* CloneStyleObject(const TFmxObject* Source)
{
    if (!Source)
        return nullptr;
    TFmxObject* Copy = NewObjectOfClass(Source->metaObject());
    if (!Copy)
        return nullptr;
    CopyStoredProperties(Copy, Source);
    // Name and stored flag are copied explicitly, so they carry over even if the property copy
    // skipped them. ApplyStyleLookup then clears the flag on the copy it places.
    Copy->SetStyleName(Source->StyleName());
    Copy->SetStored(Source->Stored());
    for (TFmxObject* Child : Source->Children())
        if (TFmxObject* ChildCopy = CloneStyleObject(Child))
            Copy->AddObject(ChildCopy);
    return Copy;
}

TFmxObject* FindStyleResource(const TFmxObject* AStyle, const QString& AStyleLookup)
{
    return AStyle ? AStyle->FindStyleResource(AStyleLookup) : nullptr;
}

// ---------------------------------------------------------------- TStyleContainer

TStyleContainer::TStyleContainer(TComponent* AOwner)
    : TFmxObject(AOwner)
{
}

// ---------------------------------------------------------------- TStyleBook

TStyleBook::TStyleBook(TComponent* AOwner)
    : TFmxObject(AOwner)
    , FStyle(Create<TStyleContainer>(nullptr))
{
    LiveBooks().append(this);
}

TStyleBook::~TStyleBook()
{
    // Leaves the list first, so that a later registration can't reach a book that is going away.
    LiveBooks().removeOne(this);
    TStyleContainer* Style = FStyle;
    FStyle = nullptr;
    Style->Free();
    TManagerState& S = State();
    if (S.Global.data() == this) {
        // Must be null before UpdateScenes, so that the application-wide step of the lookups it
        // causes no longer finds this book.
        S.Global = nullptr;
        TStyleManager::UpdateScenes();
    }
}

void TStyleBook::SetLook(TStyleLook Value)
{
    if (FLook == Value)
        return;
    FLook = Value;
    Rebuild();
    if (ComponentState().testFlag(csLoading))
        return; // Loaded tells the users once the stream is read.
    StyleChanged();
}

void TStyleBook::Loaded()
{
    TFmxObject::Loaded();
    // Forms read in the same stream restyle lazily, at their first paint; a control that loaded
    // a style before notices the change through the generation.
    ++State().Generation;
}

// Empties the container completely, including children that didn't come from a builder. With the
// look None it stays empty.
void TStyleBook::Rebuild()
{
    FStyle->DeleteChildren();
    BuildStyleResources(FStyle, FLook);
}

void TStyleBook::StyleChanged()
{
    if (ComponentState() & (TComponentState(csLoading) | csDestroying))
        return;
    TManagerState& S = State();
    // For the application-wide book UpdateScenes raises the number once more. That does no harm,
    // since controls only test whether it differs from theirs.
    ++S.Generation;
    if (S.Global.data() == this) {
        TStyleManager::UpdateScenes();
        return;
    }
    // Only forms that use this book are restyled now. Controls elsewhere also see the new
    // generation and reload when they next paint.
    for (int32_t I = 0; I < Screen->FormCount(); ++I) {
        TCommonCustomForm* Form = Screen->Forms(I);
        if (Form->StyleBook() != this)
            continue;
        NotifyStyleChanged(Form);
        Form->Invalidate();
        SendStyleChanged(this, Form);
    }
}

// ---------------------------------------------------------------- TStyleManager

TFmxObject* TStyleManager::ActiveStyle(TObject*)
{
    TManagerState& S = State();
    if (S.Global)
        return S.Global->Style();
    return LookStyle(S.DefaultLook);
}

// Returns nullptr for a null scene as well as for a scene that isn't a form; lookups then go on to
// the application's styles.
TStyleBook* TStyleManager::StyleBookOfScene(IScene* Scene)
{
    auto* Form = dynamic_cast<TCommonCustomForm*>(Scene);
    return Form ? Form->StyleBook() : nullptr;
}

TFmxObject* TStyleManager::ActiveStyleForScene(IScene* Scene)
{
    if (TStyleBook* Book = StyleBookOfScene(Scene))
        return Book->Style();
    return ActiveStyle(nullptr);
}

// Each step falls through when the name is missing, so a book may hold just a few resources. If
// the form's book has only "buttonstyle", its labels still get "labelstyle" from the
// application-wide book or the default look.
TFmxObject* TStyleManager::FindStyleResource(IScene* Scene, const QString& AStyleLookup)
{
    if (AStyleLookup.isEmpty())
        return nullptr;
    if (TStyleBook* Book = StyleBookOfScene(Scene))
        if (TFmxObject* Found = Book->Style()->FindStyleResource(AStyleLookup))
            return Found;
    TManagerState& S = State();
    if (S.Global)
        if (TFmxObject* Found = S.Global->Style()->FindStyleResource(AStyleLookup))
            return Found;
    return LookStyle(S.DefaultLook)->FindStyleResource(AStyleLookup);
}

// Passing nullptr returns the application to the default look. The book isn't owned, and its
// destructor withdraws it from here.
void TStyleManager::SetStyle(TStyleBook* Book)
{
    TManagerState& S = State();
    if (S.Global.data() == Book)
        return;
    S.Global = Book;
    UpdateScenes();
}

TStyleBook* TStyleManager::Style()
{
    return State().Global.data();
}

TStyleLook TStyleManager::DefaultLook()
{
    return State().DefaultLook;
}

void TStyleManager::SetDefaultLook(TStyleLook Value)
{
    if (Value == TStyleLook::None)
        Value = TStyleLook::Light;
    TManagerState& S = State();
    if (S.DefaultLook == Value)
        return;
    S.DefaultLook = Value;
    // Needed even while an application-wide book is set, because names missing from that book come
    // from the default look.
    UpdateScenes();
}

TFmxObject* TStyleManager::LookStyle(TStyleLook Look)
{
    if (Look == TStyleLook::None)
        Look = TStyleLook::Light;
    // A reference into the shared state, so the assignment below is what keeps the container for
    // later calls.
    TStyleContainer*& Slot = State().Looks[LookSlot(Look)];
    if (!Slot) {
        // Stored before it is filled: a builder that asks for the same look gets this container
        // instead of starting a second build.
        Slot = Create<TStyleContainer>(nullptr);
        BuildStyleResources(Slot, Look);
    }
    return Slot;
}

void TStyleManager::UpdateScenes()
{
    TManagerState& S = State();
    // Raised before the forms are restyled, because each reload records the current number. Raised
    // afterwards, it would make the styles just loaded count as outdated and load again at the
    // next paint.
    ++S.Generation;
    for (int32_t I = 0; I < Screen->FormCount(); ++I) {
        TCommonCustomForm* Form = Screen->Forms(I);
        NotifyStyleChanged(Form);
        Form->Invalidate();
    }
    // Sent last, so that listeners find the open forms already notified.
    SendStyleChanged(S.Global.data(), nullptr);
}

uint32_t TStyleManager::StyleGeneration()
{
    return State().Generation;
}

// ---------------------------------------------------------------- backgrounds

bool PaintStyleBackground(TCanvas* ACanvas, const TRectF& ARect, IScene* Scene)
{
    if (!ACanvas)
        return false;
    auto* Shape = dynamic_cast<TShape*>(TStyleManager::FindStyleResource(Scene, QStringLiteral("backgroundstyle")));
    if (!Shape || Shape->Fill()->Kind() == TBrushKind::None)
        return false;
    // Puts the canvas state back on leaving the function, so the fill set here doesn't affect
    // later drawing.
    TCanvasSaveState Saved(ACanvas);
    ACanvas->SetFill(Shape->Fill());
    ACanvas->FillRect(ARect, Shape->Opacity());
    return true;
}

} // namespace fw

#include "moc_Styles.cpp"
