/*
 * Checks the rules of a career run: which dialogue a state shows, how time turns into stars, what
 * a cleared level stores, and how stunts earn points. The Controller fixture wires a game
 * controller to a score manager and bare dialogues and texts, and Scoring adds a bike whose state
 * the test writes before stepping a frame. Running points are banked into the current score when a
 * stunt ends, and the tests watch both the numbers and the HUD lines. Results go through the
 * preference store, which outlives a single case, so tests that depend on an empty store clear it
 * for each row.
 */
#include <gtest/gtest.h>

#include <string>

#include "bike/BikeControl.h"
#include "career/GameControllerScript.h"
#include "career/Level.h"
#include "career/ScorePointsManager.h"
#include "career/StarCont.h"
#include "career/carReset.h"
#include "core/PlayerPrefsManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/object/Time.h"
#include "platform/store/PrefStore.h"
#include "testkit/TestWorld.h"

namespace nr {
namespace {

// A controller with its six dialogues, HUD texts and score manager, and no scene around it.
class Controller : public ::testing::Test {
protected:
    // The controller and the score manager refer to each other, and both need their dialogues and
    // texts. The object therefore stays inactive until the wiring is complete.
    void SetUp() override {
        GameObject* go = tw->CreateObject("GameController");
        go->SetActive(false);
        gc = go->AddComponent<GameControllerScript>();
        score = go->AddComponent<ScorePointsManager>();
        gc->scorePointsManager = score;
        score->gameControllerScript = gc;
        for (auto* d : {&gc->objectiveDialogue, &gc->gameplayDialogue, &gc->pauseDialogue, &gc->levelClearDialogue,
                        &gc->gameOverDialogue, &gc->loadingDialogue})
            *d = tw->CreateObject("Dialogue");
        gc->gameScoreDisplay = Text_("Score");
        gc->timeOfGamePlay = Text_("Timer");
        gc->airborneScoreText = Text_("Air");
        gc->speedScoreText = Text_("Speed");
        gc->totalScoreText = Text_("Total");
        go->SetActive(true);
    }
    Text* Text_(const char* name) { return tw->CreateObject(name)->AddComponent<Text>(); }
    // The order here must match the columns of the state table below: objective, gameplay, pause,
    // clear, game over, loading.
    std::vector<bool> Shown() {
        std::vector<bool> v;
        for (GameObject* d : {gc->objectiveDialogue.get(), gc->gameplayDialogue.get(), gc->pauseDialogue.get(),
                              gc->levelClearDialogue.get(), gc->gameOverDialogue.get(), gc->loadingDialogue.get()})
            v.push_back(d->activeSelf());
        return v;
    }

    // The fixed step of 1/60 s makes the scoring sums below come out: 30 frames are half a second.
    test::TestWorld tw{1.0f / 60.0f};
    GameControllerScript* gc = nullptr;
    ScorePointsManager* score = nullptr;
};

TEST_F(Controller, EachStateShowsItsOwnDialogueAndItsAdRequests) {
    struct Row {
        GameState state;
        std::vector<bool> shown;  // objective, gameplay, pause, clear, game over, loading
        const char* raised;       // a request flag the state raises, or ""
    };
    const Row rows[] = {
        {GameState::isObjective, {1, 0, 0, 0, 0, 0}, ""},
        {GameState::isGamePlay, {0, 1, 0, 0, 0, 0}, "BannerAdCallDBHide"},
        {GameState::isPause, {0, 0, 1, 0, 0, 0}, "MRECAdCallDBShow"},
        {GameState::isLevelClear, {0, 0, 0, 1, 0, 0}, "BannerAdCallDBShow"},
        {GameState::isGameOver, {0, 0, 0, 0, 1, 0}, "MRECAdCallDBShow"},
        {GameState::isLoading, {0, 0, 0, 0, 0, 1}, ""},
        {GameState::isPlayingCutScene, {0, 0, 0, 0, 0, 0}, ""},
        {GameState::isReachedFinishLine, {0, 0, 0, 0, 0, 0}, ""},
    };
    // One controller passes through all the rows, so a dialogue left open by the previous state
    // would show up as a wrong column.
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.state));
        // Clears the request flags, since pause and game over raise the same one and an old value
        // would hide a missing request.
        PrefStore::Instance().DeleteAll();
        gc->SwitchStates(r.state);
        EXPECT_EQ(Shown(), r.shown);
        // An empty name means no flag is checked for this state, not that the state raises none.
        if (*r.raised) {
            EXPECT_EQ(PrefStore::Instance().GetInt(r.raised), 1);
        }
    }
}

TEST_F(Controller, StarsAndTimerColourFollowTheThresholds) {
    gc->Star3Time = 60;
    gc->Star2Time = 90;
    gc->Star1Time = 120;
    struct Row {
        float seconds;
        int stars;
    };
    // The limits are inclusive: 60 seconds still earns three stars and 61 earns two. Past the last
    // limit, at 121, there are none.
    for (Row r : {Row{0, 3}, Row{60, 3}, Row{61, 2}, Row{90, 2}, Row{91, 1}, Row{120, 1}, Row{121, 0}})
        EXPECT_EQ(gc->StarsFor(r.seconds), r.stars) << r.seconds;

    // The HUD shows 120 in orange and 121 in red.
    gc->SwitchStates(GameState::isGamePlay);
    // UpdateTime shows the current value and then adds one, so starting from 120 two calls show
    // 120 and 121 and leave the timer at 122.
    gc->presentLevelTimer = 120;
    gc->UpdateTime();
    EXPECT_EQ(gc->timeOfGamePlay->text, "120");
    // The green channel is enough to tell the two colours apart: 164 for the orange, 47 for the
    // red.
    EXPECT_NEAR(gc->timeOfGamePlay->color.g, 164 / 255.0f, 1e-3f);
    gc->UpdateTime();
    EXPECT_EQ(gc->timeOfGamePlay->text, "121");
    EXPECT_NEAR(gc->timeOfGamePlay->color.g, 47 / 255.0f, 1e-3f);
    EXPECT_EQ(gc->presentLevelTimer, 122);

    // A level with its own thresholds replaces the scene's while it is played.
    Level* level = tw->CreateObject("Level")->AddComponent<Level>();
    // Chosen so that the two sets disagree: 25 seconds is two stars by the level's 20/30/40 but
    // would be three by the scene's 60/90/120, and 61 seconds is none instead of two.
    level->Star3Time = 20;
    level->Star2Time = 30;
    level->Star1Time = 40;
    gc->currentLevel = level;
    EXPECT_EQ(gc->StarsFor(25), 2);
    EXPECT_EQ(gc->StarsFor(61), 0);
    level->Star1Time = 0;  // an incomplete set is not used
    // One zero threshold discards the level's whole set, so 61 seconds is judged by the scene's 60
    // and 90 again.
    EXPECT_EQ(gc->StarsFor(61), 2);
}

TEST_F(Controller, LevelClearWritesTheResultsOnceAndOnlyInPlay) {
    struct Row {
        int level;
        int stars;     // from the timer
        int oldStars;  // a record already stored
        int bike, part;
        bool funMode;
    };
    // The bike and part columns fit five levels to a bike: level 7 gives 7 / 5 = 1 and 7 % 5 = 2,
    // which counted from one is bike 2, part 3.
    const Row rows[] = {
        {0, 3, 0, 1, 1, false},
        {3, 2, 0, 1, 4, true},  // the fourth level unlocks fun mode
        {7, 1, 3, 2, 3, true},  // a replay with fewer stars keeps the record
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        // Without this the cash, the unlocks and the count of cleared levels would carry over from
        // the row before.
        PrefStore::Instance().DeleteAll();
        PlayerPrefsManager::SetSelectedLevel(r.level);
        PlayerPrefsManager::SetLevelStars(r.level, r.oldStars);
        gc->Star3Time = 10;
        gc->Star2Time = 20;
        gc->Star1Time = 30;
        // Puts the timer exactly on a threshold, which still counts: 10 for three stars, 20 for
        // two, 30 for one.
        gc->presentLevelTimer = r.stars == 3 ? 10.0f : r.stars == 2 ? 20.0f : 30.0f;
        gc->gameScoreDisplay->text = "250";
        // The fractions show that the texts cut off instead of rounding: 100.6 appears as 100 and
        // 149.7 as 149. The total of 250.3 appears as 250, one more than the two shown parts add
        // up to.
        score->totalAirborneScore = 100.6f;
        score->totalSpeedScore = 149.7f;

        gc->SwitchStates(GameState::isPause);
        gc->LevelClear();  // ignored outside play
        EXPECT_EQ(PlayerPrefsManager::GetCash(), 0);

        gc->SwitchStates(GameState::isGamePlay);
        gc->LevelClear();
        gc->LevelClear();  // a second finish pays nothing
        EXPECT_EQ(gc->currentState, GameState::isLevelClear);
        EXPECT_EQ(PlayerPrefsManager::GetCash(), 250);
        // A replay may raise the stored stars but not lower them: level 7 earns 1 over an old 3
        // and keeps 3.
        EXPECT_EQ(PlayerPrefsManager::GetLevelStars(r.level), std::max(r.stars, r.oldStars));
        // The selection moves on by one only, although LevelClear was called twice in play.
        EXPECT_EQ(PlayerPrefsManager::GetSelectedLevel(), r.level + 1);
        EXPECT_TRUE(PlayerPrefsManager::GetLevelUnlocked(r.level + 1));
        EXPECT_EQ(PlayerPrefsManager::GetVehicleProgress(r.bike), r.part);
        // The count is 2 after one clear on an emptied store, whichever level was played.
        EXPECT_EQ(PlayerPrefsManager::GetTotalLevelsCleared(), 2);
        EXPECT_EQ(PlayerPrefsManager::GetModeUnlock(2), r.funMode);
        EXPECT_EQ(gc->airborneScoreText->text, "100");
        EXPECT_EQ(gc->speedScoreText->text, "149");
        EXPECT_EQ(gc->totalScoreText->text, "250");
    }
}

TEST_F(Controller, PauseStopsTimeAndResumeKeepsAMutedGameMuted) {
    // The volume and the on/off switch are separate settings; resuming must combine them instead
    // of simply restoring 0.7.
    PlayerPrefsManager::SetGameSound(0.7f);
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn);
        PlayerPrefsManager::SetSound(soundOn);
        gc->SwitchStates(GameState::isGamePlay);
        gc->pauseGame();
        EXPECT_EQ(Time::timeScale, 0.0f);
        EXPECT_EQ(AudioListener::volume, 0.0f);
        // The argument 2 is the choice that resumes play.
        gc->pauseElements(2);
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_EQ(gc->currentState, GameState::isGamePlay);
        EXPECT_FLOAT_EQ(AudioListener::volume, soundOn ? 0.7f : 0.0f);
    }
}

TEST_F(Controller, ControlChoicesAcceptOnlyTheirValues) {
    // Starts from a value other than the rejected one, so an ignored call can be told from one
    // that stored 1.
    PlayerPrefsManager::SetSelectedControls(2);
    gc->ChangeGameControls(1);  // not a touch/tilt choice
    EXPECT_EQ(PlayerPrefsManager::GetSelectedControls(), 2);
    gc->ChangeGameControls(3);
    EXPECT_EQ(PlayerPrefsManager::GetSelectedControls(), 3);
    // The three-way selector goes round 0, 1, 2 and back to 0 from anything higher.
    gc->ControlText1 = Text_("ControlText");
    // Begins at 3, which the touch/tilt choice can store but the selector does not have, so the
    // step must wrap to 0. Only the first entry names the tuple type; the braced ones take it
    // over.
    for (auto [from, to, label] : {std::tuple{3, 0, "Buttons"}, {0, 1, "Tilt"}, {1, 2, "Steer"}, {2, 0, "Buttons"}}) {
        PlayerPrefsManager::SetSelectedControls(from);
        gc->ControlSelection();
        EXPECT_EQ(PlayerPrefsManager::GetSelectedControls(), to);
        EXPECT_EQ(gc->ControlText1->text, label);
    }
}

// The score manager fed by a bike whose speed and ground contact the test sets each frame.
class Scoring : public Controller {
protected:
    // The bike has to be assigned before TakePlayer is called, and the base set-up has to run
    // first because it creates the score manager.
    void SetUp() override {
        Controller::SetUp();
        bikeGo = tw->CreateObject("Bike");
        bikeGo->SetActive(false);
        b = bikeGo->AddComponent<BikeControl>();
        b->enabled = false;  // no driving model: the test is the bike
        bikeGo->SetActive(true);
        score->bikeControl = b;
        score->AllowAirtime = score->AllowSpeed = true;
        for (auto [go, txt, name] : {std::tuple{&score->airbornePointsGO, &score->airborneText, "Air"},
                                     {&score->highSpeedPointsGO, &score->highSpeedText, "Fast"}}) {
            *go = tw->CreateObject(name);
            *txt = (*go)->AddComponent<Text>();
        }
        reset = tw->CreateObject("Reset")->AddComponent<carReset>();
        score->carResetScr = reset;
        score->TakePlayer();
        tw.Step(2);  // the first frame banks the empty stunts
    }
    // Writes the bike's state before each step, so the frame scores these values. They stay on the
    // bike afterwards: a later Run continues with the last speed and ground contact.
    void Frames(int n, bool grounded, float speed) {
        for (int i = 0; i < n; ++i) {
            b->grounded = grounded;
            b->speed = speed;
            tw.Step();
        }
    }
    GameObject* bikeGo = nullptr;
    BikeControl* b = nullptr;
    carReset* reset = nullptr;
};

TEST_F(Scoring, AirTimeAndSpeedTiersBankWhenTheStuntEnds) {
    EXPECT_EQ(gc->gameScoreDisplay->text, "0");
    // Airborne time earns 0.4 points a frame here, so 30 frames give 12. Speed 0 keeps the other
    // stunt out of the sum.
    Frames(30, false, 0);
    EXPECT_EQ(score->airborneText->text, "AIRBORNE : 12");
    Frames(1, true, 0);
    EXPECT_FLOAT_EQ(score->currentScore, 12.0f);
    EXPECT_EQ(gc->gameScoreDisplay->text, "12");

    // On the ground at 120 only speed scores, at 0.35 a frame: 20 frames give 7. Dropping to 40
    // ends the stunt and banks it on top of the 12, for 19 in all.
    Frames(20, true, 120);
    EXPECT_EQ(score->highSpeedText->text, "EXTREME SPEED : 7");
    Frames(1, true, 40);
    EXPECT_NEAR(score->currentScore, 19.0f, 1e-3f);
    EXPECT_NEAR(score->totalSpeedScore, 7.0f, 1e-3f);

    // The points are those of a single frame. A speed of exactly 50 earns nothing, while 100 and
    // 150 already belong to the higher tier.
    struct Tier {
        float speed;
        float points;
        const char* label;
    };
    for (Tier t : {Tier{50, 0, ""}, Tier{50.5f, 0.125f, "HIGH SPEED : "}, Tier{100, 0.35f, "EXTREME SPEED : "},
                   Tier{150, 1.0f, "BLISTERING FAST : "}}) {
        SCOPED_TRACE(t.speed);
        tw.Run(2.1);  // the line closes and the running points start again
        // The bike keeps the previous row's speed during the run above, so only the difference
        // across one frame shows what this tier pays.
        float before = score->speedScore;
        Frames(1, true, t.speed);
        EXPECT_NEAR(score->speedScore - before, t.points, 1e-4f);
        if (*t.label) {
            // A search from the back that may only match at position 0 is a test for the beginning
            // of the text; the points after the label are not compared.
            EXPECT_EQ(score->highSpeedText->text.rfind(t.label, 0), 0u) << score->highSpeedText->text;
        }
    }
}

TEST_F(Scoring, ARespawnInTheAirShowsFailedAndBanksNothing) {
    // Both stunts are still running when the score is read, so their points are not in it yet.
    Frames(25, false, 130);
    float banked = score->currentScore;
    reset->ResetCar();
    EXPECT_EQ(score->airborneText->text, "FAILED");
    EXPECT_EQ(score->highSpeedText->text, "FAILED");
    // Landing and slowing down would normally bank both stunts; after a respawn the score must not
    // move.
    Frames(10, true, 0);
    EXPECT_EQ(score->currentScore, banked);
    tw.Run(1.1);
    EXPECT_FALSE(score->airbornePointsGO->activeSelf());
    EXPECT_FALSE(score->inCancelPeriod);
}

// The second landing adds only the 4 new points, for 8 in all. Banking the whole open line again
// would give 4 + 8 = 12.
TEST_F(Scoring, AJumpResumedBeforeTheLineClosesIsNotPaidTwice) {
    Frames(10, false, 0);  // 4 points
    Frames(1, true, 0);
    Frames(10, false, 0);  // 4 more, the line still open
    Frames(1, true, 0);
    EXPECT_NEAR(score->currentScore, 8.0f, 1e-3f);
    EXPECT_NEAR(score->totalAirborneScore, 8.0f, 1e-3f);
}

// The switch banks at once; the banked lines wait out the two-second transformation, so that
// they do not cover it, then show for their two seconds.
TEST_F(Scoring, TheGliderBanksWhatRunsAndStopsScoring) {
    // Ten frames run both stunts at once: 10 x 0.4 = 4 for the air and 10 x 0.35 = 3.5 for the
    // speed, which the switch must bank together.
    Frames(10, false, 120);
    score->SwitchToGlider();
    float banked = score->currentScore;
    EXPECT_NEAR(banked, 4.0f + 3.5f, 1e-3f);
    EXPECT_FALSE(score->airbornePointsGO->activeSelf());
    EXPECT_FALSE(score->highSpeedPointsGO->activeSelf());
    // Half a second in the air at the top speed tier, which would score heavily on the bike, must
    // add nothing.
    Frames(30, false, 160);
    EXPECT_EQ(score->currentScore, banked);
    tw.Run(1.6);  // 2.1 s after the switch
    EXPECT_TRUE(score->airbornePointsGO->activeSelf());
    EXPECT_TRUE(score->highSpeedPointsGO->activeSelf());
    EXPECT_EQ(score->airborneText->text, "AIRBORNE : 4");
    EXPECT_EQ(score->highSpeedText->color, Color::FromBytes(255, 235, 4));  // the banked colour
    // Now 4.1 s after the switch, past the two seconds of waiting and the two of showing.
    tw.Run(2.0);
    EXPECT_FALSE(score->airbornePointsGO->activeSelf());
    EXPECT_FALSE(score->highSpeedPointsGO->activeSelf());
    EXPECT_EQ(score->currentScore, banked);
}

TEST(StarRow, ShowsZeroToThreeStarsAndIgnoresOtherNumbers) {
    test::TestWorld tw;
    StarCont* row = tw->CreateObject("Stars")->AddComponent<StarCont>();
    // Two separate sprite objects, compared by pointer, so they need no picture to be told apart.
    row->starFull = std::make_shared<Sprite>();
    row->starEmpty = std::make_shared<Sprite>();
    Image* img[3];
    for (int i = 0; i < 3; ++i) img[i] = tw->CreateObject("Star")->AddComponent<Image>();
    row->star1Image = img[0];
    row->star2Image = img[1];
    row->star3Image = img[2];
    for (int n = 0; n <= 3; ++n) {
        row->ShowStars(n);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(img[i]->sprite, i < n ? row->starFull : row->starEmpty) << n << i;
    }
    // The loop ended on three stars, so an ignored 5 leaves all three images full.
    row->ShowStars(5);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(img[i]->sprite, row->starFull);
}

}  // namespace
}  // namespace nr
