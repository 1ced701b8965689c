/*
 * Plays the other side of a chat: it fills the view with a scripted conversation, then answers
 * what the user sends through a timer-driven sequence. cvMainSend queues the message and starts
 * tmrReply; ReplyTimerTick moves the queued messages through their statuses, shows the typing sign
 * and adds an answer. FPending, FStep and the timer are the state this sequence shares, and
 * StopReplies ends it before the messages are cleared. Initialise has to run before a message is
 * sent, because it creates the timer.
 */
#include "demo/Frame_Chat.h"

#include "demo/FrameParts.h"
#include "demo/untSupport.h"

#include "controls/Quarvel.AdvancedButton.h"
#include "controls/Quarvel.AdvancedSwitch.h"
#include "core/Quarvel.Controls.h"
#include "core/Quarvel.Types.h"

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/DateUtils.h"
#include "framework/FormStreams.h"
#include "framework/ScrollBox.h"
#include "framework/Threads.h"
#include "framework/Timer.h"

#include <QPointer>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Quarvel;

namespace {

// The contact's answers, used in turn.
constexpr std::array<const char*, 8> ChatReplies { "Sounds good to me!", "Ha, that's brilliant",
    "Give me ten minutes and I'll call you", "Did you see the match last night? What a finish",
    "I'll bring the tickets. Meet you by the main entrance at 7?", "Thanks! Really appreciate it", "On my way now",
    "Can you send me the address again?" };

struct TChatPhotoColours {
    fw::TAlphaColor Bottom;
    fw::TAlphaColor Top;
};
// MakeSamplePhoto picks a pair by its index modulo 3, so the length here and that 3 must change
// together.
constexpr std::array<TChatPhotoColours, 3> ChatPhotoColours { { { 0xFFFF8A65, 0xFF6A1B9A }, { 0xFF4FC3F7, 0xFF1A237E },
    { 0xFFFFD54F, 0xFFE65100 } } };

fw::TAlphaColor ChatHillColour(int I)
{
    const auto Channel = [](double F) { return fw::TAlphaColor(std::lround(std::clamp(F, 0.0, 1.0) * 255)); };
    return 0xFF000000u | Channel(0.05 + 0.07 * I) << 16 | Channel(0.12 + 0.08 * I) << 8 | Channel(0.2 + 0.06 * I);
}

} // namespace

TFR_Chat::TFR_Chat(fw::TComponent* AOwner)
    : fw::TFrame(AOwner)
{
    // The stored form has to be loaded first, since the lookups below find its parts by name.
    fw::InitInheritedComponent(this);
    cvMain = StoredPart<TQuarvelChatView>(this, "cvMain");
    vsbMain = StoredPart<fw::TVertScrollBox>(this, "vsbMain");
    lblChatStatus = StoredPart<TQuarvelLabel>(this, "lblChatStatus");
}

TFR_Chat::~TFR_Chat()
{
    // The timer is null if Initialise never ran. Stopping it and unhooking the resize event keeps
    // both from calling into a frame that is being destroyed.
    if (tmrReply)
        tmrReply->SetEnabled(false);
    if (vsbMain)
        vsbMain->SetOnResized(fw::TNotifyEvent());
    FPending.clear();
}

QString TFR_Chat::ContactName()
{
    return QStringLiteral("Maya Collins");
}

QString TFR_Chat::ContactFirstName()
{
    return QStringLiteral("Maya");
}

void TFR_Chat::Initialise()
{
    // A second visit must not create another timer or replace the user's messages with the script.
    if (FInitialised)
        return;
    FInitialised = true;
    tmrReply = new fw::TTimer(this);
    tmrReply->SetEnabled(false);
    tmrReply->SetOnTimer(fw::TNotifyEvent(this, &TFR_Chat::ReplyTimerTick));
    LoadScript();
    vsbMain->SetOnResized(fw::TNotifyEvent(this, &TFR_Chat::UpdateChatHeight));
    // The first height is worked out from the queue, not inside this call. The QPointer turns null
    // if the frame is destroyed before its turn, and the update is then skipped.
    fw::TThread::ForceQueue(nullptr, [Self = QPointer<TFR_Chat>(this)] {
        if (Self)
            Self->UpdateChatHeight(Self);
    });
}

void TFR_Chat::UpdateChatHeight(fw::TObject*)
{
    // The chat takes the height left below its top edge, less 12, within 320 to 760. A scroll box
    // 700 high with the chat at 80 gives 608; one 300 high would give 208 and is raised to 320.
    const int32_t H
        = std::clamp(int32_t(std::trunc(vsbMain->Height() - cvMain->Position()->Y() - 12)), int32_t(320), int32_t(760));
    const QString Classes = QStringLiteral("col-12 col-md-7 m-2 h-%1px").arg(H);
    if (cvMain->QuarvelCSS()->CSSClasses() != Classes)
        cvMain->QuarvelCSS()->SetCSSClasses(Classes);
}

// Ends the sequence at whatever step it has reached. FStep keeps its value, because cvMainSend
// sets it to 0 at the next start.
void TFR_Chat::StopReplies()
{
    FPending.clear();
    if (tmrReply)
        tmrReply->SetEnabled(false);
    cvMain->HideTyping();
}

void TFR_Chat::LoadScript()
{
    // FPending holds bare pointers to messages in the view, so it is emptied before Clear removes
    // them.
    StopReplies();
    const fw::TDateTime Today = fw::Date();
    const fw::TDateTime Yesterday = Today - 1;
    // A date-time counts in days, so the time of day is added as a fraction: At(Today, 8, 20, 40)
    // is 08:20:40 today.
    const auto At = [](fw::TDateTime Day, int H, int M, int S = 0) {
        return Day + fw::EncodeTime(uint16_t(H), uint16_t(M), uint16_t(S), 0);
    };
    const QString Contact = ContactName();
    cvMain->BeginUpdate();
    try {
        cvMain->Clear();
        cvMain->AddSystemMessage(Contact + QStringLiteral(" joined the chat"), At(Yesterday, 18, 2));
        cvMain->AddMessage(QStringLiteral("Hey! Are we still on for Saturday?"), false, Contact, At(Yesterday, 18, 3));
        cvMain
            ->AddMessage(
                QStringLiteral("Definitely. I've booked a table for 8"), true, QString(), At(Yesterday, 18, 10))
            ->SetStatus(TQuarvelChatMessageStatus::chsRead);
        cvMain->AddMessage(QStringLiteral("Perfect \U0001F44D"), false, Contact, At(Yesterday, 18, 11));
        cvMain->AddMessage(
            QStringLiteral("Morning! Look at this view from the hotel"), false, Contact, At(Today, 8, 15));
        // The bitmap belongs to this block and is freed at its end; AddImage is handed only a bare
        // pointer.
        const std::unique_ptr<fw::TBitmap> Photo = MakeSamplePhoto(0);
        cvMain->AddImage(Photo.get(), false, QString(), Contact, At(Today, 8, 15, 30));
        cvMain->AddMessage(QStringLiteral("Wow, that's amazing!"), true, QString(), At(Today, 8, 20))
            ->SetStatus(TQuarvelChatMessageStatus::chsRead);
        cvMain
            ->AddMessage(QStringLiteral("Where is it? I want to go there too. Send me the name of the place when you "
                                        "get a chance and I'll look it up"),
                true, QString(), At(Today, 8, 20, 40))
            ->SetStatus(TQuarvelChatMessageStatus::chsDelivered);
    } catch (...) {
        // Closes the update on the failing path too, so that BeginUpdate stays paired before the
        // exception travels on.
        cvMain->EndUpdate();
        throw;
    }
    cvMain->EndUpdate();
    // FReplyIndex and FPhotoIndex are not reset, so answers and photos carry on in turn after a
    // restart.
    FStep = 0;
    lblChatStatus->SetText(QStringLiteral("Type a message and press Send: ") + ContactFirstName()
        + QStringLiteral(" reads it and answers."));
}

// Height alternates with period 2 and colours with period 3, so the pictures repeat after six:
// index 4 is 420 high in the second pair. AIndex must not be negative, because its remainder
// indexes the colour table.
std::unique_ptr<fw::TBitmap> TFR_Chat::MakeSamplePhoto(int32_t AIndex)
{
    const int32_t W = 640;
    const int32_t H = 420 + 60 * (AIndex % 2);
    auto Bitmap = std::make_unique<fw::TBitmap>(W, H);
    fw::TCanvas* C = Bitmap->Canvas();
    // If drawing cannot begin, the caller still gets a bitmap of the right size, only without the
    // picture, and never null.
    if (!C->BeginScene())
        return Bitmap;
    const TChatPhotoColours& Pair = ChatPhotoColours[size_t(AIndex % 3)];
    C->Fill()->SetKind(fw::TBrushKind::Gradient);
    fw::TGradient* G = C->Fill()->Gradient();
    G->SetStyle(fw::TGradientStyle::Linear);
    G->ClearPoints();
    G->AddPoint(Pair.Bottom, 0);
    G->AddPoint(Pair.Top, 1);
    // The gradient runs from the bottom edge up, so the point at 0 is the bottom colour.
    G->SetStartPosition(fw::TPointF(0.5f, 1));
    G->SetStopPosition(fw::TPointF(0.5f, 0));
    C->FillRect(fw::TRectF(0, 0, float(W), float(H)), 1);

    fw::SetSolidFill(C, 0xFFFFF3C4);
    const fw::TPointF Sun(0.62f * W, 0.22f * H);
    C->FillEllipse(fw::TRectF(Sun.X, Sun.Y, Sun.X + 90, Sun.Y + 90), 1);
    // Each hill starts further right and lower than the one before and is painted over it. At a
    // height of 420 the first spans x from -192 to 352 and y from 260 to 588, so its lower part
    // falls outside the picture.
    for (int I = 0; I < 3; ++I) {
        fw::SetSolidFill(C, ChatHillColour(I));
        C->FillEllipse(fw::TRectF(-0.3f * W + 0.45f * W * I, (0.62f + 0.08f * I) * H, 0.55f * W + 0.45f * W * I,
                           (1.4f + 0.08f * I) * H),
            1);
    }
    C->EndScene();
    return Bitmap;
}

// The timer and the incoming button share FReplyIndex, so both advance the same rotation. The 8 is
// the length of ChatReplies: the ninth answer is the first one again.
void TFR_Chat::AddCannedReply()
{
    cvMain->AddMessage(QString::fromUtf8(ChatReplies[size_t(FReplyIndex % 8)]), false, ContactName());
    ++FReplyIndex;
}

void TFR_Chat::cvMainSend(fw::TObject*, TQuarvelChatMessage* AMessage)
{
    // A message sent during the sequence joins the pending ones and starts it again.
    FPending.append(AMessage);
    // Starting over means that two messages sent before the answer arrives get one answer between
    // them.
    FStep = 0;
    tmrReply->SetInterval(600);
    tmrReply->SetEnabled(true);
}

void TFR_Chat::ReplyTimerTick(fw::TObject*)
{
    // The intervals add up: a message is sent after 600 ms, delivered at 1300, read at 2200 and
    // answered at 4000. Each step sets the wait before the next one.
    const int32_t S = FStep++;
    // A message may have left the view while it waited, so its pointer is used only if the view
    // still lists it.
    const auto MarkPending = [this](TQuarvelChatMessageStatus Status) {
        for (TQuarvelChatMessage* M : FPending)
            if (cvMain->IndexOf(M) >= 0)
                M->SetStatus(Status);
    };
    switch (S) {
    case 0:
        MarkPending(TQuarvelChatMessageStatus::chsSent);
        tmrReply->SetInterval(700);
        break;
    case 1:
        MarkPending(TQuarvelChatMessageStatus::chsDelivered);
        tmrReply->SetInterval(900);
        break;
    case 2:
        MarkPending(TQuarvelChatMessageStatus::chsRead);
        // Read is the last status, so these messages leave the queue and a later send does not
        // touch them again.
        FPending.clear();
        cvMain->ShowTyping(ContactName());
        tmrReply->SetInterval(1800);
        break;
    default:
        // The timer repeats by itself; without this stop, every further tick would land here and
        // add another answer.
        tmrReply->SetEnabled(false);
        cvMain->HideTyping();
        AddCannedReply();
        break;
    }
}

void TFR_Chat::cvMainMessageClick(fw::TObject*, TQuarvelChatMessage* AMessage)
{
    if (AMessage->Kind() == TQuarvelChatMessageKind::chkImage && AMessage->Image())
        lblChatStatus->SetText(QStringLiteral("Tapped a photo (%1 x %2)")
                                   .arg(AMessage->Image()->Width())
                                   .arg(AMessage->Image()->Height()));
    else
        lblChatStatus->SetText(QStringLiteral("Tapped: ") + AMessage->Text());
}

void TFR_Chat::cvMainMessageLongPress(fw::TObject*, TQuarvelChatMessage*)
{
    ShowDemoToast(QStringLiteral("Long press - an app could offer Copy, Reply or Delete here"), TToastStyle::tsInfo,
        TToastIconType::itInfo, TToastPosition::tpBottomCenter);
}

void TFR_Chat::butIncomingClick(fw::TObject*)
{
    AddCannedReply();
}

void TFR_Chat::butIncomingPhotoClick(fw::TObject*)
{
    // Index 0 is the script's photo, so counting up first makes the button's first picture index
    // 1, 640 x 480.
    ++FPhotoIndex;
    const std::unique_ptr<fw::TBitmap> Photo = MakeSamplePhoto(FPhotoIndex);
    cvMain->AddImage(Photo.get(), false, QStringLiteral("Here's another one"), ContactName());
}

void TFR_Chat::butTypingClick(fw::TObject*)
{
    // The view is asked for its state because the reply sequence shows and hides the same sign.
    if (cvMain->IsTyping())
        cvMain->HideTyping();
    else
        cvMain->ShowTyping(ContactName());
}

void TFR_Chat::butSystemClick(fw::TObject*)
{
    cvMain->AddSystemMessage(QStringLiteral("Theo was added to the chat"));
}

void TFR_Chat::butRestartClick(fw::TObject*)
{
    LoadScript();
}

void TFR_Chat::butClearClick(fw::TObject*)
{
    // Stopping first also keeps an answer already on its way from appearing in the emptied chat.
    StopReplies();
    cvMain->Clear();
}

void TFR_Chat::swAvatarsSwitch(fw::TObject*, bool IsOn)
{
    cvMain->SetShowAvatars(IsOn);
}

void TFR_Chat::swNamesSwitch(fw::TObject*, bool IsOn)
{
    cvMain->SetShowSenderNames(IsOn);
}

void TFR_Chat::swTimesSwitch(fw::TObject*, bool IsOn)
{
    cvMain->SetShowTimestamps(IsOn);
}

void TFR_Chat::swDatesSwitch(fw::TObject*, bool IsOn)
{
    cvMain->SetShowDateSeparators(IsOn);
}

#include "moc_Frame_Chat.cpp"
