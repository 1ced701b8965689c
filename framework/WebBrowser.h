#pragma once
// TWebBrowser: an embedded web browser over Qt WebEngine. Only built when the engine is found
// (QUARVEL_WEBENGINE is then defined); code that can do without a browser tests the define.
// The page lives as long as the control; its view is a native child widget of the form the
// control sits on, kept over the control's rectangle while the control is shown. Without a form
// the page still loads and runs scripts, unseen.

#include "framework/Controls.h"
#include "framework/Event.h"

#include <QString>

#include <functional>
#include <memory>

class QVariant;

namespace fw {

/// The process environment variable the engine reads its extra browser arguments from.
inline constexpr const char* WebBrowserArgumentsVariable = "QTWEBENGINE_CHROMIUM_FLAGS";
/// The browser argument that lets pages start playing media without a user gesture.
inline constexpr const char* WebBrowserAutoPlayArgument = "--autoplay-policy=no-user-gesture-required";

/// Which engine the browser uses on Windows; kept for forms, every value means Qt WebEngine here.
enum class TWindowsEngine { IEOnly, EdgeOnly, EdgeIfAvailable };

class TWebBrowser : public TControl {
    Q_OBJECT
public:
    explicit TWebBrowser(TComponent* AOwner);
    ~TWebBrowser() override;

    TWindowsEngine WindowsEngine() const { return FWindowsEngine; }
    void SetWindowsEngine(TWindowsEngine Value) { FWindowsEngine = Value; }

    /// The address of the page shown or being loaded.
    QString URL() const;
    void Navigate(const QString& AURL);
    /// Shows Content as a page whose relative links resolve against BaseURL.
    void LoadFromStrings(const QString& Content, const QString& BaseURL);
    /// Runs Script in the page; its result, when asked for, arrives later on the main thread.
    void EvaluateJavaScript(const QString& Script, std::function<void(const QVariant&)> Result = {});
    void Stop();

    /// Fired when a page finished loading, and when it failed to.
    TNotifyEvent OnDidFinishLoad() const { return FOnDidFinishLoad; }
    void SetOnDidFinishLoad(const TNotifyEvent& Value) { FOnDidFinishLoad = Value; }
    TNotifyEvent OnDidFailLoadWithError() const { return FOnDidFailLoadWithError; }
    void SetOnDidFailLoadWithError(const TNotifyEvent& Value) { FOnDidFailLoadWithError = Value; }

    /// Whether media in the page may start without a user gesture: true when the browser
    /// arguments allowed it when the browser was made.
    bool AutoPlayAllowed() const { return FAutoPlayAllowed; }

protected:
    void Paint() override;
    void Resize() override;
    void VisibleChanged() override;
    void AncestorVisibleChanged(bool AVisible) override;
    void ParentChanged() override;

private:
    struct TData;
    void LoadFinished(bool Ok);
    void SyncView();

    std::unique_ptr<TData> FData;
    TWindowsEngine FWindowsEngine = TWindowsEngine::EdgeIfAvailable;
    TNotifyEvent FOnDidFinishLoad;
    TNotifyEvent FOnDidFailLoadWithError;
    bool FAutoPlayAllowed = false;
};

} // namespace fw
