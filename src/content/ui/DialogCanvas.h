#pragma once

namespace hv {
class GameObject;
}

namespace content {

/// Builds the in-game dialogs of the world scene and returns the canvas object "Canvas"
/// (with ManageDialog) holding the panels "LoadingMissionBox" (LoadingMissionGui), "PauseBox"
/// (PauseGui), "WinBox" (WinGui), "LostBox" (LostGui) and "ZhuangCheBox" (the crash dialog).
/// Also makes the root objects "DialogSounds" (win jingle, star and loss sounds),
/// "IASAdvertWinLost" (the self-promotion image, hidden) and "GameAd" (the in-game
/// advertisement element). Everything is active when this returns, so partners built in the
/// same scene find the panels by name; ManageDialog puts them away before the first frame.
/// Buttons reach the mission manager through "Missions" when they are pressed.
hv::GameObject* buildDialogCanvas();

}  // namespace content
