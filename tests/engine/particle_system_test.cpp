// Particle systems: how long a play lasts at any frame rate, the completion call, stopping and clearing,
// looping, playing on activation, and the particles alive along the way.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/ParticleSystem.h"
#include "engine/World.h"

using namespace engine;

namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  // A one-shot burst: 0.5 s delay, 1 s of emission (10 at once, then 4 a second), particles live 1 s.
  ParticleSystem* MakeBurst() {
    GameObject* go = GameObject::Create("Puff");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    ps->startDelay = 0.5f;
    ps->duration = 1;
    ps->startLifetime = 1;
    ps->burstCount = 10;
    ps->rateOverTime = 4;
    ps->onComplete = [this] { ++completions; };
    return ps;
  }
  int completions = 0;
  World world;
};

}  // namespace

TEST_F(ParticleSystemTest, AOneShotPlayEndsAfterDelayDurationAndLifetimeOnce) {
  // 2.5 s in all, counted from the frame after Play.
  struct Case {
    float dt;
    int frames;
  };
  for (const Case c : {Case{1 / 60.f, 150}, Case{1 / 30.f, 75}, Case{0.02f, 125}, Case{0.3f, 9}}) {
    SCOPED_TRACE(std::to_string(c.dt));
    completions = 0;
    ParticleSystem* ps = MakeBurst();
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting()) << "in its start delay";
    int frames = 0;
    while (ps->isPlaying() && frames < 1000) {
      world.Tick(c.dt);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(ps->IsAlive());
    for (int i = 0; i < 50; ++i) world.Tick(c.dt);
    EXPECT_EQ(completions, 1);
    world.DestroyImmediate(ps->gameObject());
  }
}

TEST_F(ParticleSystemTest, ParticlesComeOutAfterTheDelayAndLiveTheirLifetime) {
  ParticleSystem* ps = MakeBurst();
  ps->Play();  // between frames: its time is the world's from here
  auto at = [&](double seconds) {
    while (world.time().time < seconds - 1e-4) world.Tick(0.1f);
  };
  at(0.3);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(ps->time(), 0.0f);
  at(0.6);  // 0.1 s of emission: the burst and the stream's first
  EXPECT_TRUE(ps->isEmitting());
  EXPECT_EQ(ps->particleCount(), 11);
  EXPECT_NEAR(ps->time(), 0.1f, 1e-4f);
  at(1.4);  // the burst and the stream of 0.5, 0.75, 1.0 and 1.25
  EXPECT_EQ(ps->particleCount(), 14);
  // The listed particles are the counted ones, each with its own number and its age.
  std::vector<ParticleSystem::Particle> out;
  ps->Particles(out, 100);
  ASSERT_EQ(out.size(), 14u);
  std::set<int64_t> serials;
  for (const auto& p : out) serials.insert(p.serial);
  EXPECT_EQ(serials.size(), 14u);
  EXPECT_NEAR(out.front().age, 0.9f, 1e-3f) << "the burst, out since 0.5";
  EXPECT_NEAR(out.back().age, 0.15f, 1e-3f) << "the stream's youngest, out since 1.25";
  ps->Particles(out, 4);
  EXPECT_EQ(out.size(), 4u) << "no more than asked for";
  at(1.6);  // emission over at 1.5; those of 0.5 died at 1.5, those of 0.75, 1.0 and 1.25 are out
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 3);
  EXPECT_FLOAT_EQ(ps->time(), 1.0f);
}

TEST_F(ParticleSystemTest, StopLetsParticlesDieOutAndClearRemovesThem) {
  ParticleSystem* ps = MakeBurst();
  ps->Play();
  for (int i = 0; i < 7; ++i) world.Tick(0.1f);  // 0.7 s: 0.2 s of emission
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_EQ(ps->particleCount(), 11);
  EXPECT_TRUE(ps->IsAlive());
  for (int i = 0; i < 5; ++i) world.Tick(0.1f);
  EXPECT_EQ(ps->particleCount(), 11) << "no new ones";
  for (int i = 0; i < 6; ++i) world.Tick(0.1f);
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_EQ(completions, 0) << "a stopped play does not complete";

  ps->Play();
  for (int i = 0; i < 8; ++i) world.Tick(0.1f);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying()) << "clearing keeps the play";
  for (int i = 0; i < 3; ++i) world.Tick(0.1f);
  EXPECT_EQ(ps->particleCount(), 1) << "and the emission: the stream's particle of 1.0";
}

TEST_F(ParticleSystemTest, ALoopPlaysOnAndActivationPlaysAndStopsIt) {
  GameObject* go = GameObject::Create("Fountain");
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->duration = 1;
  ps->burstCount = 5;
  ps->rateOverTime = 0;
  ps->startLifetime = 0.5f;
  int completed = 0;
  ps->onComplete = [&] { ++completed; };
  EXPECT_TRUE(ps->loop && ps->playOnAwake) << "defaults";
  EXPECT_FALSE(ps->isPlaying());
  go->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  for (int i = 0; i < 24; ++i) world.Tick(0.1f);
  EXPECT_NEAR(ps->time(), 0.4f, 1e-4f) << "2.4 s: the third cycle";
  EXPECT_EQ(ps->particleCount(), 5) << "the burst of 2.0";
  world.Tick(0.2f);
  EXPECT_EQ(ps->particleCount(), 0) << "gone at 2.5";
  world.Tick(0.5f);
  EXPECT_EQ(ps->particleCount(), 5) << "the burst of 3.0";
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(completed, 0);
  go->SetActive(false);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
}
