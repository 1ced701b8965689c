// The web browser over QWebEnginePage, shown through a QWebEngineView parented to the form's
// widget while the control is on a form and shown.

#include "framework/WebBrowser.h"

#include "framework/FormWidget.h"
#include "framework/Forms.h"

#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace fw {

struct TWebBrowser::TData {
    QWebEnginePage Page;
    // Made on the first paint on a form and owned by its widget, which may free it first;
    // destroyed before the page it shows.
    QPointer<QWebEngineView> View;
};

TWebBrowser::TWebBrowser(TComponent* AOwner)
    : TControl(AOwner)
    , FData(std::make_unique<TData>())
{
    // The arguments reach the engine once, when it starts; a browser made afterwards still
    // honours the autoplay argument through its page's own setting.
    FAutoPlayAllowed
        = qEnvironmentVariable(WebBrowserArgumentsVariable).contains(QLatin1String(WebBrowserAutoPlayArgument));
    FData->Page.settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, !FAutoPlayAllowed);
    QObject::connect(&FData->Page, &QWebEnginePage::loadFinished, &FData->Page, [this](bool Ok) { LoadFinished(Ok); });
}

TWebBrowser::~TWebBrowser()
{
    QObject::disconnect(&FData->Page, nullptr, nullptr, nullptr);
    FOnDidFinishLoad = {};
    FOnDidFailLoadWithError = {};
    delete FData->View.data();
}

QString TWebBrowser::URL() const
{
    return FData->Page.url().toString();
}

void TWebBrowser::Navigate(const QString& AURL)
{
    FData->Page.load(QUrl(AURL));
}

void TWebBrowser::LoadFromStrings(const QString& Content, const QString& BaseURL)
{
    FData->Page.setHtml(Content, QUrl(BaseURL));
}

void TWebBrowser::EvaluateJavaScript(const QString& Script, std::function<void(const QVariant&)> Result)
{
    if (!Result) {
        FData->Page.runJavaScript(Script);
        return;
    }
    // The page may be gone when the answer comes; the callback then never runs.
    FData->Page.runJavaScript(Script, [Result = std::move(Result)](const QVariant& Value) { Result(Value); });
}

void TWebBrowser::Stop()
{
    FData->Page.triggerAction(QWebEnginePage::Stop);
}

void TWebBrowser::LoadFinished(bool Ok)
{
    // A copy: the handler may replace the event or free the browser.
    const TNotifyEvent Handler = Ok ? FOnDidFinishLoad : FOnDidFailLoadWithError;
    if (Handler)
        Handler(this);
}

void TWebBrowser::SyncView()
{
    if (ComponentState().testFlag(csDestroying))
        return;
    QWidget* Host = nullptr;
    if (IRoot* R = Root())
        if (auto* Form = dynamic_cast<TCommonCustomForm*>(R->GetObject()))
            Host = Form->Widget();
    const bool Shown = Host && ParentedVisible();
    if (!Shown) {
        if (FData->View)
            FData->View->hide();
        return;
    }
    if (!FData->View) {
        FData->View = new QWebEngineView(Host);
        FData->View->setPage(&FData->Page);
    }
    if (FData->View->parentWidget() != Host)
        FData->View->setParent(Host);
    const TRectF R = AbsoluteRect();
    FData->View->setGeometry(QRectF(R.Left, R.Top, R.Width(), R.Height()).toAlignedRect());
    FData->View->show();
}

void TWebBrowser::Paint()
{
    SyncView();
}

void TWebBrowser::Resize()
{
    TControl::Resize();
    SyncView();
}

void TWebBrowser::VisibleChanged()
{
    TControl::VisibleChanged();
    SyncView();
}

void TWebBrowser::AncestorVisibleChanged(bool AVisible)
{
    TControl::AncestorVisibleChanged(AVisible);
    SyncView();
}

void TWebBrowser::ParentChanged()
{
    TControl::ParentChanged();
    SyncView();
}

} // namespace fw

#include "moc_WebBrowser.cpp"
