#pragma once
// The chat page: a chat view preloaded with a two-day conversation with one sample contact, and a
// side panel of buttons and switches. The contact answers every message the user sends: the
// message goes through its sent, delivered and read ticks, the contact types for a while and
// replies with the next canned answer. The stored form is demo/Frame_Chat.fmx.

#include "framework/Forms.h"

#include "media/Quarvel.ChatView.h"

#include <QList>

#include <cstdint>
#include <memory>

namespace fw {
class TBitmap;
class TTimer;
class TVertScrollBox;
} // namespace fw

namespace Quarvel {
class TQuarvelLabel;
} // namespace Quarvel

class TFR_Chat : public fw::TFrame {
    Q_OBJECT
public:
    explicit TFR_Chat(fw::TComponent* AOwner);
    ~TFR_Chat() override;

    /// Loads the conversation and hooks the page's height up, on the first visit.
    Q_INVOKABLE void Initialise();

    Q_INVOKABLE void cvMainSend(fw::TObject* Sender, Quarvel::TQuarvelChatMessage* AMessage);
    Q_INVOKABLE void cvMainMessageClick(fw::TObject* Sender, Quarvel::TQuarvelChatMessage* AMessage);
    Q_INVOKABLE void cvMainMessageLongPress(fw::TObject* Sender, Quarvel::TQuarvelChatMessage* AMessage);
    Q_INVOKABLE void butIncomingClick(fw::TObject* Sender);
    Q_INVOKABLE void butIncomingPhotoClick(fw::TObject* Sender);
    Q_INVOKABLE void butTypingClick(fw::TObject* Sender);
    Q_INVOKABLE void butSystemClick(fw::TObject* Sender);
    Q_INVOKABLE void butRestartClick(fw::TObject* Sender);
    Q_INVOKABLE void butClearClick(fw::TObject* Sender);
    Q_INVOKABLE void swAvatarsSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void swNamesSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void swTimesSwitch(fw::TObject* Sender, bool IsOn);
    Q_INVOKABLE void swDatesSwitch(fw::TObject* Sender, bool IsOn);

    /// A landscape of 640 x 420, or 480 for odd indexes, in one of three colour pairs.
    static std::unique_ptr<fw::TBitmap> MakeSamplePhoto(int32_t AIndex);
    /// The sample contact's names.
    static QString ContactName();
    static QString ContactFirstName();

    fw::TTimer* ReplyTimer() const { return tmrReply; }
    int32_t Step() const { return FStep; }
    int32_t ReplyIndex() const { return FReplyIndex; }
    int32_t PendingCount() const { return int32_t(FPending.size()); }

private:
    void LoadScript();
    void UpdateChatHeight(fw::TObject* Sender);
    void AddCannedReply();
    void ReplyTimerTick(fw::TObject* Sender);
    void StopReplies();

    Quarvel::TQuarvelChatView* cvMain = nullptr;
    fw::TVertScrollBox* vsbMain = nullptr;
    Quarvel::TQuarvelLabel* lblChatStatus = nullptr;

    bool FInitialised = false;
    fw::TTimer* tmrReply = nullptr;
    /// The outgoing messages waiting for their ticks.
    QList<Quarvel::TQuarvelChatMessage*> FPending;
    int32_t FStep = 0;
    int32_t FReplyIndex = 0;
    int32_t FPhotoIndex = 0;
};
