// Feeds arbitrary text to the form reader. Every input must either read or raise one framework
// exception: no crash, no hang, no leak. What reads must also write back to a text that reads
// again and writes the same, so the writer and the reader agree on every value they accept.

#include "framework/Collections.h"
#include "framework/FmxObject.h"
#include "framework/FormStreams.h"
#include "framework/Reflection.h"

#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace FuzzMirror {
// Builds a small set of throwaway component classes and drives them through read, write, read and
// write again. The classes carry properties of many kinds: numbers, text, bytes, an enum, a flag
// set, a nested object, a collection, component links and events. They are registered during
// static initialisation, so the reader can create them by name once the first input arrives. Each
// input is read through TryRead, which turns a framework exception into null. The first written
// text, not the input, is the reference for the second pass, and a mismatch aborts the process.
Q_NAMESPACE

enum class TShade { shLight, shDark, shAuto };
Q_ENUM_NS(TShade)

enum class TPart { ptHead = 0x1, ptBody = 0x2, ptTail = 0x4 };
// Each part has a bit of its own, so a set is the bitwise or of its members: ptHead with ptTail is
// 0x1 | 0x4 = 5.
Q_DECLARE_FLAGS(TParts, TPart)
Q_FLAG_NS(TParts)

class TFuzzBox : public fw::TPersistent {
    Q_OBJECT
    Q_PROPERTY(float Left READ Left WRITE SetLeft)
    Q_PROPERTY(double Top READ Top WRITE SetTop)
public:
    float Left() const { return FLeft; }
    void SetLeft(float V) { FLeft = V; }
    double Top() const { return FTop; }
    void SetTop(double V) { FTop = V; }

private:
    float FLeft = 0;
    double FTop = 0;
};

class TFuzzItem : public fw::TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(int Weight READ Weight WRITE SetWeight)
    Q_CLASSINFO("default:Weight", "1")
    Q_PROPERTY(fw::TComponent* Link READ Link WRITE SetLink)
    Q_PROPERTY(fw::TNotifyEvent OnPick READ OnPick WRITE SetOnPick)
public:
    QString Title() const { return FTitle; }
    void SetTitle(const QString& V) { FTitle = V; }
    int Weight() const { return FWeight; }
    void SetWeight(int V) { FWeight = V; }
    fw::TComponent* Link() const { return FLink; }
    void SetLink(fw::TComponent* V) { FLink = V; }
    fw::TNotifyEvent OnPick() const { return FOnPick; }
    void SetOnPick(const fw::TNotifyEvent& V) { FOnPick = V; }

private:
    QString FTitle;
    // Equal to the "default:Weight" class info above; the two state the same default and must
    // change together.
    int FWeight = 1;
    // A QPointer becomes null when the linked component is destroyed, so Link never returns a
    // dangling pointer.
    QPointer<fw::TComponent> FLink;
    fw::TNotifyEvent FOnPick;
};

class TFuzzNode : public fw::TFmxObject {
    Q_OBJECT
    Q_PROPERTY(int Number READ Number WRITE SetNumber)
    Q_CLASSINFO("default:Number", "3")
    Q_PROPERTY(short Small READ Small WRITE SetSmall)
    Q_PROPERTY(qint64 Big READ Big WRITE SetBig)
    Q_PROPERTY(bool Flag READ Flag WRITE SetFlag)
    Q_PROPERTY(float Size READ Size WRITE SetSize)
    Q_CLASSINFO("default:Size", "50")
    Q_PROPERTY(double Ratio READ Ratio WRITE SetRatio)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(QStringList Lines READ Lines WRITE SetLines)
    Q_PROPERTY(QByteArray Data READ Data WRITE SetData)
    Q_PROPERTY(FuzzMirror::TShade Shade READ Shade WRITE SetShade)
    Q_PROPERTY(FuzzMirror::TParts Parts READ Parts WRITE SetParts)
    Q_PROPERTY(FuzzMirror::TFuzzBox* Box READ Box WRITE SetBox)
    Q_PROPERTY(fw::TCollection* Items READ Items WRITE SetItems)
    Q_PROPERTY(fw::TComponent* Target READ Target WRITE SetTarget)
    Q_PROPERTY(fw::TNotifyEvent OnPing READ OnPing WRITE SetOnPing)
public:
    using fw::TFmxObject::TFmxObject;

    int Number() const { return FNumber; }
    void SetNumber(int V)
    {
        // One value is refused on purpose, which gives the reader a setter that fails in the
        // middle of a read. The throw comes before the assignment, so FNumber keeps its former
        // value.
        if (V == 13)
            throw fw::EArgumentException(QStringLiteral("Unlucky number"));
        FNumber = V;
    }
    short Small() const { return FSmall; }
    void SetSmall(short V) { FSmall = V; }
    qint64 Big() const { return FBig; }
    void SetBig(qint64 V) { FBig = V; }
    bool Flag() const { return FFlag; }
    void SetFlag(bool V) { FFlag = V; }
    float Size() const { return FSize; }
    void SetSize(float V) { FSize = V; }
    double Ratio() const { return FRatio; }
    void SetRatio(double V) { FRatio = V; }
    QString Text() const { return FText; }
    void SetText(const QString& V) { FText = V; }
    QStringList Lines() const { return FLines; }
    void SetLines(const QStringList& V) { FLines = V; }
    QByteArray Data() const { return FData; }
    void SetData(const QByteArray& V) { FData = V; }
    TShade Shade() const { return FShade; }
    void SetShade(TShade V) { FShade = V; }
    TParts Parts() const { return FParts; }
    void SetParts(TParts V) { FParts = V; }
    TFuzzBox* Box() const { return FBox.get(); }
    void SetBox(TFuzzBox* V)
    {
        // Copies the two values and leaves FBox in place; V is neither kept nor owned. A null V
        // resets both values to 0.
        FBox->SetLeft(V ? V->Left() : 0);
        FBox->SetTop(V ? V->Top() : 0);
    }
    fw::TCollection* Items() const { return FItems.get(); }
    // The node keeps its own collection for life; V only serves as the source of the assignment.
    void SetItems(fw::TCollection* V) { FItems->Assign(V); }
    fw::TComponent* Target() const { return FTarget; }
    void SetTarget(fw::TComponent* V) { FTarget = V; }
    fw::TNotifyEvent OnPing() const { return FOnPing; }
    void SetOnPing(const fw::TNotifyEvent& V) { FOnPing = V; }

    // Ping and Pong are invokable so that they can be found by name through the meta-object, as
    // targets for the event properties. Having two lets a stream name different handlers.
    Q_INVOKABLE void Ping(fw::TObject* Sender) { (void)Sender; }
    Q_INVOKABLE void Pong(fw::TObject* Sender) { (void)Sender; }

    QString Extra;
    void DefineProperties(fw::TFiler* Filer) override
    {
        fw::TFmxObject::DefineProperties(Filer);
        // Extra is not a Q_PROPERTY, so it travels only through this pair of callbacks. The last
        // argument is false for an empty string, which marks that there is nothing to write.
        Filer->DefineProperty(
            QStringLiteral("Extra"), [this](fw::TReader* R) { Extra = R->ReadString(); },
            [this](fw::TWriter* W) { W->WriteString(Extra); }, !Extra.isEmpty());
    }

private:
    // Same value as the "default:Number" class info; FSize below is tied to "default:Size" in the
    // same way.
    int FNumber = 3;
    short FSmall = 0;
    qint64 FBig = 0;
    bool FFlag = false;
    float FSize = 50;
    double FRatio = 0;
    QString FText;
    QStringList FLines;
    QByteArray FData;
    TShade FShade = TShade::shLight;
    TParts FParts;
    std::unique_ptr<TFuzzBox> FBox = std::make_unique<TFuzzBox>();
    // The item class given here makes this a collection of TFuzzItem.
    std::unique_ptr<fw::TCollection> FItems = std::make_unique<fw::TCollection>(fw::TItemClass<TFuzzItem>());
    QPointer<fw::TComponent> FTarget;
    fw::TNotifyEvent FOnPing;
};

class TFuzzPlain : public fw::TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Note READ Note WRITE SetNote)
public:
    using fw::TComponent::TComponent;
    QString Note() const { return FNote; }
    void SetNote(const QString& V) { FNote = V; }

private:
    QString FNote;
};

} // namespace FuzzMirror

namespace {

bool Registered = [] {
    fw::RegisterClass<FuzzMirror::TFuzzNode>();
    fw::RegisterClass<FuzzMirror::TFuzzPlain>();
    return true;
}();

// Returns null when the text is refused with a framework exception; an exception of another type
// passes through and ends the run as a crash. The caller frees a returned root with Free.
fw::TComponent* TryRead(const QString& Text)
{
    try {
        return fw::ReadComponentText(Text);
    } catch (const fw::Exception&) {
        return nullptr;
    }
}

// A component named like the root makes "Name" ambiguous in references (the component wins),
// so such streams are not expected to keep references to the root itself.
bool NamesAreAmbiguous(fw::TComponent* Root)
{
    // Looks only at the root's own component list and ignores case, so a root named Main and a
    // component named MAIN count as ambiguous.
    for (int32_t I = 0; I < Root->ComponentCount(); ++I)
        if (Root->Components(I)->Name().compare(Root->Name(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    (void)Registered;
    // Bytes that are not valid UTF-8 become replacement characters, and the explicit size keeps
    // embedded zeros, so every input yields some text.
    const QString Text = QString::fromUtf8(reinterpret_cast<const char*>(Data), qsizetype(Size));
    fw::TComponent* Root = TryRead(Text);
    if (!Root)
        return 0;
    const QString First = fw::WriteComponentText(Root);
    // Has to be worked out while the root still exists; the early return comes after Free so that
    // an ambiguous input does not leak.
    const bool Ambiguous = NamesAreAmbiguous(Root);
    Root->Free();
    if (Ambiguous)
        return 0;

    fw::TComponent* Again = TryRead(First);
    // This text came from the writer, so a refusal here, unlike one of the raw input, is a
    // failure. Aborting makes the fuzzer keep the input.
    if (!Again) {
        fprintf(stderr, "written text does not read back:\n%s\n", qPrintable(First));
        std::abort();
    }
    const QString Second = fw::WriteComponentText(Again);
    Again->Free();
    // The input itself may differ from First in layout, so only the two written texts are
    // comparable.
    if (Second != First) {
        fprintf(stderr, "round trip differs:\n%s\n----\n%s\n", qPrintable(First), qPrintable(Second));
        std::abort();
    }
    return 0;
}

#include "FormReaderFuzz.moc"
