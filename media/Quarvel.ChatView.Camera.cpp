// The chat view's camera overlay: a black cover over the whole view holding an embedded camera
// and a close button; an accepted photo becomes an outgoing image message.

#include "media/Quarvel.ChatView.h"

namespace Quarvel {

void TQuarvelChatView::OpenCamera()
{
}
void TQuarvelChatView::CloseCamera()
{
}
void TQuarvelChatView::BuildCameraOverlay()
{
}
void TQuarvelChatView::CameraPhotoAccepted(fw::TObject*, fw::TBitmap*)
{
}

} // namespace Quarvel
