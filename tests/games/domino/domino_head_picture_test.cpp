// A seat head at the Domino table shows the player's real picture: the face address of the
// room's record, fetched over loopback HTTPS by the head control and its picture cache.
#include <gtest/gtest.h>

#include "account/heads/head_ctrl.h"
#include "account/heads/head_manager.h"
#include "games/domino/domino_head_fixture.h"
#include "hall/face_pictures.h"

namespace dominotest {
namespace {

class HeadPictureTest : public DominoHeadTest {};

TEST_F(HeadPictureTest, ASeatShowsItsPlayersPicture) {
  Game::Hall::HeadManager::Instance().ResetState();
  EnterFull(D::Gaming);
  ASSERT_NO_FATAL_FAILURE(MakeHeads());
  const engine::Color32 face(200, 90, 30, 255);
  auto info = InfoOf(2002);
  ASSERT_NE(info, nullptr);
  info->mutable_fplayerinfo()->set_faceurl(halltest::ServeFace(peer->service, "/faces/2002.png", face));
  info->mutable_weargoods()->set_facedynamicid(0);
  SeatAll();
  ASSERT_NE(heads[1]->headCtrl.Get(), nullptr);
  ASSERT_TRUE(Until([&] { return halltest::ShowsFace(heads[1]->headCtrl->headImage(), face); }));
  // The other seats keep their own faces.
  EXPECT_FALSE(halltest::ShowsFace(heads[2]->headCtrl->headImage(), face));
  Game::Hall::HeadManager::Instance().ResetState();
}

}  // namespace
}  // namespace dominotest
