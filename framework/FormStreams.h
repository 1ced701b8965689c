#pragma once
// Text form streams: the writer and reader of components and their published properties, the
// class registry the reader creates components from, and forms loaded from Qt resources.
//
//     object Form1: TMyForm
//       Caption = 'Hello'#13#10'there'
//       Margins.Left = 4.5
//       Anchors = [akLeft, akTop]
//       Items = <
//         item
//           Title = 'First'
//         end>
//       object Button1: TMyButton
//         Target = Form2.Label1
//         OnClick = Button1Click
//       end
//     end
//
// Reading creates each nested component by its registered class, owned by the root and parented
// to the enclosing object when both are TFmxObjects, sets csLoading and csReading on it, applies
// the properties through their setters in stream order, resolves component references by name once
// the whole stream is read (names of other forms through FindGlobalComponent), then calls Loaded on
// every component in creation order, the root first. Any failure raises one exception naming the
// line and frees whatever the read created. What gets written is described in Reflection.h.

#include "framework/Classes.h"


#include <memory>

namespace fw {

class TWriter;
class TCollection;
struct TPropInfo;

class EFilerError : public Exception {
    using Exception::Exception;
};
/// A property that cannot be read, an unresolved reference, or a component that cannot be named
/// or parented; the message ends with "on line N".
class EReadError : public EFilerError {
    using EFilerError::EFilerError;
};
/// "Class TFoo not found on line N".
class EClassNotFound : public EFilerError {
    using EFilerError::EFilerError;
};
/// Malformed stream text: "'=' expected on line N", "Invalid string constant on line N", ...
class EParserError : public Exception {
    using Exception::Exception;
};

/// The kind of the next value in a stream, with the framework's names. Integers report the
/// smallest of vaInt8, vaInt16, vaInt32 and vaInt64 that holds them; decimals are vaExtended.
enum class TValueType {
    vaNull,
    vaList,
    vaInt8,
    vaInt16,
    vaInt32,
    vaExtended,
    vaString,
    vaIdent,
    vaFalse,
    vaTrue,
    vaBinary,
    vaSet,
    vaLString,
    vaNil,
    vaCollection,
    vaSingle,
    vaCurrency,
    vaDate,
    vaWString,
    vaInt64,
    vaUTF8String,
    vaDouble,
};
using enum TValueType;

class TFiler : public TObject {
    Q_OBJECT
public:
    using TReaderProc = std::function<void(TReader* Reader)>;
    using TWriterProc = std::function<void(TWriter* Writer)>;

    /// The component at the top of the stream being read or written.
    TComponent* Root() const { return FRoot; }
    /// Called from DefineProperties: a property of the stream that is no published property.
    /// The writer calls WriteData when HasData is true; the reader calls ReadData when the stream
    /// holds a property of this name (ignoring case).
    virtual void DefineProperty(
        const QString& Name, const TReaderProc& ReadData, const TWriterProc& WriteData, bool HasData)
        = 0;

protected:
    TComponent* FRoot = nullptr;
};

#ifndef Q_MOC_RUN
/// The reader's error hook: a property it cannot read is offered here first (Message says why,
/// PropName() names it, the reader stands before its value); set Handled to go on reading.
using TReaderError = TEvent<void(TReader* Reader, const QString& Message, bool& Handled)>;
#endif

namespace detail {
class TTextParser;
struct TReaderState;
} // namespace detail

class TReader : public TFiler {
    Q_OBJECT
public:
    explicit TReader(const QString& Text);
    ~TReader() override;

    /// Reads the stream into ARoot, or, when ARoot is nullptr, into a new component of the stream's
    /// class owned by AOwner. Returns the root. Raises on any failure, leaving nothing it created.
    TComponent* ReadRootComponent(TComponent* ARoot, TComponent* AOwner = nullptr);
    /// Reads Instance's properties and nested components (TComponent::ReadState calls it).
    void ReadData(TComponent* Instance);

    void DefineProperty(
        const QString& Name, const TReaderProc& ReadData, const TWriterProc& WriteData, bool HasData) override;

    /// The kind of the value at the reading position (vaNull when no value stands there).
    TValueType NextValue();
    int32_t ReadInteger();
    int64_t ReadInt64();
    /// Any number (integer or decimal) as a double.
    double ReadFloat();
    QString ReadString();
    /// An identifier (also True, False and nil), dotted parts included.
    QString ReadIdent();
    bool ReadBoolean();
    void ReadListBegin();
    bool EndOfList();
    void ReadListEnd();
    /// Steps over the value at the reading position, whatever its kind.
    void SkipValue();

    /// The line of the reading position (1-based).
    int32_t Line() const;
    /// The property being read, last segment of its path, as the stream spells it.
    QString PropName() const;
    /// The owner and parent nested components get.
    TComponent* Owner() const;
    TComponent* Parent() const;

    TReaderError OnError() const { return FOnError; }
    void SetOnError(const TReaderError& Value) { FOnError = Value; }

private:
    void ReadComponent(TComponent* AParent);
    void ReadProperty(QObject* Instance, const QString& InstanceName);
    void ApplyProperty(QObject* Instance, const QString& Path);
    void ReadPropValue(QObject* Instance, const TPropInfo& Info);
    void ReadCollection(TCollection* Collection, const QString& Name);
    void ReadSet(QObject* Instance, const TPropInfo& Info);
    void ResolveFixups();
    void CallLoaded();
    void FreeCreated();
    bool HandleError(const QString& Message);
    TComponent* FindReference(const QString& Name) const;
    QString FindUniqueName(const QString& Name) const;
    void BindRootField(TComponent* Component);

    std::unique_ptr<detail::TTextParser> FParser;
    std::unique_ptr<detail::TReaderState> FState;
    TReaderError FOnError;
};

class TWriter : public TFiler {
    Q_OBJECT
public:
    TWriter();
    ~TWriter() override;

    /// Writes ARoot, its properties and everything its GetChildren hands out; returns the text.
    QString WriteRootComponent(TComponent* ARoot);

    void DefineProperty(
        const QString& Name, const TReaderProc& ReadData, const TWriterProc& WriteData, bool HasData) override;

    /// Value writers for DefineProperties: each writes one value of the defined property.
    void WriteInteger(int64_t Value);
    void WriteFloat(double Value);
    void WriteSingle(float Value);
    void WriteString(const QString& Value);
    void WriteIdent(const QString& Value);
    void WriteBoolean(bool Value);
    void WriteListBegin();
    void WriteListEnd();

    const QString& Text() const { return FText; }

private:
    void WriteComponent(TComponent* Component);
    void WriteProperties(QObject* Instance, const QString& Prefix, int32_t Depth);
    void WriteCollection(const QString& Name, TCollection* Collection, int32_t Depth);
    void WriteLine(const QString& Line);
    void WriteValueText(const QString& Value);
    QString ComponentRefName(TComponent* Component) const;
    QString Indent(int32_t Extra = 0) const;

    QString FText;
    QString FLine; // the defined property line being built
    QString FPropPath; // prefix of defined properties of sub-objects
    int32_t FIndent = 0;
    int32_t FListDepth = 0;
    int32_t FValuesWritten = 0;
    QList<const TComponent*> FWritten;
};

/// Writes Root as a text form stream.
QString WriteComponentText(TComponent* Root);
/// Reads a text form stream into Root or, when Root is nullptr, into a new component of the
/// stream's registered class owned by Owner. Returns the root.
TComponent* ReadComponentText(const QString& Text, TComponent* Root = nullptr, TComponent* Owner = nullptr);

/// A string value as the stream writes it: printable runs in quotes (a quote doubled), control
/// characters as #N, an empty string as ''.
QString QuoteStreamString(const QString& Value);
/// A number in the shortest text that reads back to the same float or double.
QString FormatStreamFloat(double Value);
QString FormatStreamSingle(float Value);

// ---------------------------------------------------------------- class registry

using TComponentFactory = std::function<TComponent*(TComponent* Owner)>;

/// Makes a class known to the reader by its bare name. Registering again replaces the factory.
void RegisterClass(const QMetaObject* Class, TComponentFactory Factory);
template <class T> void RegisterClass()
{
    RegisterClass(&T::staticMetaObject, [](TComponent* Owner) -> TComponent* { return Create<T>(Owner); });
}
void UnRegisterClass(const QMetaObject* Class);
/// Registers the framework's own component classes and event types. The class registry and the
/// event look-ups call it on first use; calling it again does nothing.
void RegisterFrameworkClasses();
/// The registered class of that bare name, or nullptr.
const QMetaObject* GetClass(const QString& ClassName);
/// The registered class of that bare name; EClassNotFound "Class X not found" when none.
const QMetaObject* FindClass(const QString& ClassName);
/// A new component of the registered class, owned by Owner; EClassNotFound when none.
TComponent* CreateComponentOfClass(const QString& ClassName, TComponent* Owner);

// ---------------------------------------------------------------- forms from resources

/// Names the text resource (":/forms/Main.fmx" or a file path) that holds the stored form of a
/// class, for InitInheritedComponent.
void RegisterFormResource(const QString& ClassName, const QString& ResourcePath);
/// Reads the stored form registered for the instance's class (or its nearest ancestor) into the
/// instance; a form or frame constructor calls it. False when no form is registered.
bool InitInheritedComponent(TComponent* Instance);
/// Reads a stored form from a file or Qt resource; EFilerError "Cannot open file X" when missing.
TComponent* ReadComponentResFile(const QString& FileName, TComponent* Instance = nullptr, TComponent* Owner = nullptr);

// ---------------------------------------------------------------- global roots

/// Roots whose components other streams may reference as "Root.Component". Freed roots drop out.
void AddGlobalRoot(TComponent* Root);
void RemoveGlobalRoot(TComponent* Root);
using TFindGlobalComponent = std::function<TComponent*(const QString& Name)>;
/// Adds a lookup of top-level components by name (the screen's forms); returns a handle.
int32_t RegisterFindGlobalComponent(TFindGlobalComponent Proc);
void UnregisterFindGlobalComponent(int32_t Handle);
/// The global root of that name (ignoring case), or nullptr.
TComponent* FindGlobalComponent(const QString& Name);

} // namespace fw
