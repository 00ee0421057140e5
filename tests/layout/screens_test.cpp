// Every screen the start screen reaches, the block menu and the block screen, in both languages,
// at their start and in the states a player brings them to (help shown, answer shown, won, lost),
// judged by the layout rules of LayoutCheck.h.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/LibUserDefautl.h"
#include "app/Sound.h"
#include "arcade/CarLayerPlay.h"
#include "arcade/DTWScene.h"
#include "arcade/MiniMainmenu.h"
#include "arcade/NodGame.h"
#include "arcade/TetrisGameScene.h"
#include "block/GMBlockSence.h"
#include "block/bridges/Bridges_norTile.h"
#include "block/chess/Co_8hau.h"
#include "block/frog/Ech_batech.h"
#include "block/h2o/H2O_nor_Pot.h"
#include "block/rubik/Rubik_BOX.h"
#include "block/timduong/Timduong_XungDot.h"
#include "block/tranh/Tranh_block.h"
#include "block/xaycau/XaycauPieces.h"
#include "block/GMScene.h"
#include "block/MainMenu2.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Audio.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/RenderSettings.h"
#include "engine/platform/SoftwareRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "iq/crossings/Game3.h"
#include "iq/measures/Game13.h"
#include "iq/measures/Game28.h"
#include "iq/measures/Item28.h"
#include "iq/GameScr.h"
#include "iq/Item.h"
#include "iq/PuzzleOrder.h"
#include "kit/Kit.h"
#include "layout/LayoutCheck.h"
#include "menu/LaunchTables.h"
#include "menu/SelectGameLevel.h"
#include "services/GameAdmob.h"

namespace fs = std::filesystem;
using namespace tw;

namespace {

// The kind picks the list of states in statesOf: one for Menu, two for Arcade, five each for Iq
// and Block. Each state is run once per language, so an Iq screen with no states of its own is
// laid out ten times.
enum class Kind { Menu, Iq, Block, Arcade };

struct State {
    const char* name;
    std::function<void(Director*)> reach;  // from the screen's first frame
    // Handed on to the layout check and to cluesOf, which then keeps just the clues marked
    // atTheEnd.
    bool ended = false;                    // won or lost: the board takes no more taps
};

struct Screen {
    std::string name;
    Kind kind;
    // The list of screens is built before any SetUp has run, so a scene has to be created inside
    // this function and not while the list is being filled.
    std::function<void()> open;  // run on the start screen
    std::vector<State> played = {};  // states of the puzzle's own play, beside its kind's
};

// GoogleTest finds this function by argument-dependent lookup and uses it to print the parameter;
// without it a report would show the raw bytes of the struct.
void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

// Searches depth first from the running scene, parents before children, and returns the first node
// whose dynamic type fits, visible or not. The result is null when no scene runs or nothing fits.
// Callers test for that, which lets one state be tried on screens that lack the layer.
template <class T>
T* findLayer() {
    T* found = nullptr;
    std::function<void(Node*)> look = [&](Node* n) {
        if (found) return;
        if (auto* t = dynamic_cast<T*>(n)) {
            found = t;
            return;
        }
        for (Node* c : n->getChildren()) look(c);
    };
    if (Scene* s = Director::getInstance()->getRunningScene()) look(s);
    return found;
}

void replaceWith(Scene* s) {
    if (s) Director::getInstance()->replaceScene(s);
}

// The game is named by a pointer to the menu's own touch handler, called with a null sender and
// ENDED, so the menu's code opens it without a touch aimed at a button. The second before it lets
// the menu become the running scene, the only place findLayer looks.
void openArcade(void (MiniMainmenu::*game)(Ref*, ui::Widget::TouchEventType)) {
    replaceWith(LaunchTables::createArcadeMenu());
    Director::getInstance()->advance(1.0);
    if (auto* menu = findLayer<MiniMainmenu>()) (menu->*game)(nullptr, ui::Widget::TouchEventType::ENDED);
}

// The candy scale: weighed with one candy of box 1 on it, then a box picked.
std::vector<State> candyStates() {
    // Each call has its own wait behind it, so that what it starts can play out before the next
    // one: the box jumps, a candy is taken off its number, then the Go handler weighs. The 11
    // seconds at the start match the wait of the "play" state.
    auto weigh = [](Director* d) {
        d->advance(11.0);
        auto* g = findLayer<Game28>();
        if (!g) return;
        Item28* box = g->boxes.front().get();
        box->processJumping();
        d->advance(0.6);
        box->deCreaseNumber();
        d->advance(0.6);
        g->processBTGo();
        d->advance(2.0);
    };
    // Builds a reach function. Both weigh and light are captured by value, because the returned
    // lambda is stored in a State and runs long after candyStates has returned. pick(true) takes
    // the first box whose getIsFake() is true, pick(false) the first where it is false.
    auto pick = [weigh](bool light) {
        return [weigh, light](Director* d) {
            weigh(d);
            if (auto* g = findLayer<Game28>())
                for (const auto& box : g->boxes)
                    if (box->getIsFake() == light) {
                        box->processJumping();
                        break;
                    }
            d->advance(1.5);
        };
    };
    // Both picks end the puzzle, so they carry the ended flag. For Game28 the clue g28_chooseit
    // then no longer counts, while g28_chooised and g28_box_false still do.
    return {{"weighed", weigh}, {"picked_light", pick(true), true}, {"picked_other", pick(false), true}};
}

// The walkers' crossing: the two fastest row over and step out on the left bank, where a walker
// is shown turned round (its time must still read).
std::vector<State> walkerStates() {
    auto tap = [](Director* d, Item* w) {
        w->processJumping();
        d->advance(1.0);
    };
    return {{"crossed", [tap](Director* d) {
        d->advance(11.0);
        auto* g = findLayer<Game3>();
        if (!g) return;
        tap(d, g->walkers[0].get());
        tap(d, g->walkers[1].get());
        g->processBTGo();
        // Four seconds cover the trip. The same two walkers are then tapped again, because the Go
        // handler takes them across but the second tap is what makes them step out.
        d->advance(4.0);
        tap(d, g->walkers[0].get());
        tap(d, g->walkers[1].get());
    }}};
}

// Yields 90 screens: ten menus and arcade games, 40 iq puzzles and 40 block games. The names
// become test names, so they must be unique and hold nothing but letters, digits and underscores.
// Loop variables are captured by value, since the functions run after their loop is over.
std::vector<Screen> screens() {
    std::vector<Screen> out;
    // Nothing to open, because reach() has already run the start screen on its first chapter.
    out.push_back({"start_chapter1", Kind::Menu, [] {}});
    out.push_back({"start_chapter2", Kind::Menu, [] { replaceWith(SelectGameLevel::createScene(false)); }});
    out.push_back({"block_menu", Kind::Menu, [] { replaceWith(MainMenu2::createScene()); }});
    // The step of 9 gives b = 0 and b = 9, the two ends of the range.
    for (int b = 0; b < 10; b += 9)
        out.push_back({"block_screen_" + std::to_string(b), Kind::Menu,
                       [b] { replaceWith(GMBlockSence::createSceneWithIdBlock(b)); }});
    out.push_back({"arcade_menu", Kind::Menu, [] { replaceWith(LaunchTables::createArcadeMenu()); }});
    out.push_back({"arcade_tetris", Kind::Arcade, [] { openArcade(&MiniMainmenu::Tetris); }});
    out.push_back({"arcade_car", Kind::Arcade, [] { openArcade(&MiniMainmenu::Carrace); }});
    out.push_back({"arcade_runner", Kind::Arcade, [] { openArcade(&MiniMainmenu::NoDie); }});
    out.push_back({"arcade_tiles", Kind::Arcade, [] { openArcade(&MiniMainmenu::TapWhite); }});
    for (int slot = 1; slot <= 35; ++slot)
        out.push_back({"iq_slot_" + std::to_string(slot), Kind::Iq, [slot] { SelectGameLevel::replaceScene1(slot); },
                       slot == 28 ? candyStates() : slot == 3 ? walkerStates() : std::vector<State>{}});
    // Puzzles no start-screen slot opens, reached through Next from the one before.
    for (const char* before : {"Game8", "Game9", "Game17", "Game18"})
        out.push_back({std::string("iq_after_") + before, Kind::Iq, [before] { PuzzleOrder::openAfter(before); }});
    // The balance's second stage is reached by winning its first.
    out.push_back({"iq_balance_second", Kind::Iq, [] { GameScr::replaceWithPuzzle(Game13::create(6)); }});
    // Block indices count from 0, unlike the iq slots, which count from 1. The rows the launch
    // table names "nogame" are opened here too.
    for (int index = 0; index < 40; ++index)
        out.push_back({"block_" + std::to_string(index), Kind::Block, [index] { SelectGameLevel::replaceScene2(index); }});
    return out;
}

// Pictures a player reads, by node name or picture: to solve the puzzle (the help must leave
// them in sight), or to learn its answer once it ended (the result must too).
struct Clue {
    // Compared with the running scene's screenClassName(), not with the name of the test screen,
    // so one row serves every slot that opens the class: slots 18 and 28 both open Game28.
    const char* screen;
    const char* name;
    bool atTheEnd;  // read after the end; else only while the puzzle is played
};
const Clue kClues[] = {
    {"Game10", "Img_House_Number", false}, {"Game10", "Img_Calendar", false}, {"Game10", "Img_Clock", false},
    {"Game28", "g28_chooseit", false}, {"Game28", "g28_chooised", true}, {"Game28", "g28_box_false", true},
};

// While the puzzle is played, every row of the screen counts, those marked atTheEnd included; once
// it has ended just the marked ones do. Game10 has no marked row, so its "won" and "lost" states
// yield no clues.
std::vector<Node*> cluesOf(Node* root, const std::string& screen, bool ended) {
    std::vector<Node*> out;
    std::function<void(Node*)> look = [&](Node* n) {
        for (const Clue& c : kClues)
            if (screen == c.screen && (!ended || c.atTheEnd) &&
                (n->getName() == c.name || layoutcheck::lastPart(layoutcheck::pictureOf(n)) == c.name))
                out.push_back(n);
        for (Node* c : n->getChildren()) look(c);
    };
    look(root);
    return out;
}

// The pieces a screen hit-tests itself, beside its widgets and passengers.
std::vector<Node*> piecesOf(Node* root, const std::string& screen) {
    // The walk goes on below a match, so a piece nested in another one is found as well. Pads,
    // places, men and queens are asked from their layer, because no type test here would pick them
    // out.
    std::vector<Node*> out;
    std::function<void(Node*)> look = [&](Node* n) {
        if (dynamic_cast<Item*>(n) || dynamic_cast<Bridges_norTile*>(n) || dynamic_cast<H2O_nor_Pot*>(n) ||
            dynamic_cast<Tranh_blockSprite*>(n) || dynamic_cast<XaycauIsland*>(n) || dynamic_cast<Rubik_BOX*>(n))
            out.push_back(n);
        if (auto* frogs = dynamic_cast<Ech_batech*>(n))
            for (Node* pad : frogs->getPads()) out.push_back(pad);
        if (auto* route = dynamic_cast<Timduong_XungDot*>(n)) {
            for (int i = 0; i < Timduong_XungDot::kPlaces; ++i) out.push_back(route->place(i));
            for (int i = 0; i < Timduong_XungDot::kMen; ++i) out.push_back(route->man(i));
        }
        if (auto* queens = dynamic_cast<Co_8hau*>(n))
            for (Node* q : queens->getQueens()) out.push_back(q);
        for (Node* c : n->getChildren()) look(c);
    };
    look(root);
    return out;
}

// The boards a screen hit-tests by their squares: the chess boards (chess::addBoard).
std::vector<Node*> boardsOf(Node* root) {
    std::vector<Node*> out;
    std::function<void(Node*)> look = [&](Node* n) {
        // Searching backwards from position 0 can match at the very start alone, so this is a
        // prefix test: "6_BanCo/map2" would fit, "x/6_BanCo/map2" would not.
        if (layoutcheck::pictureOf(n).rfind("6_BanCo/map", 0) == 0) out.push_back(n);
        for (Node* c : n->getChildren()) look(c);
    };
    look(root);
    return out;
}

// These functions start after reach() has already let the screen run for one second. An Iq "play"
// state is therefore judged about 12 seconds after opening, a Block one about 7.
std::vector<State> statesOf(Kind kind) {
    using CT = ui::CheckBox::EventType;
    // Ticks the answer box before calling its handler, so that the box and the event agree, then
    // runs 0.2 seconds for the answer to appear. "won" and "lost" build on this, so their result
    // is judged with the answer already opened.
    auto iqAnswer = [](Director* d) {
        d->advance(11.0);
        if (auto* g = findLayer<GameScr>()) {
            g->cbDapAn->setSelected(true);
            g->touchEventBT_DapAn(g->cbDapAn, CT::SELECTED);
        }
        d->advance(0.2);
    };
    switch (kind) {
        case Kind::Menu:
            return {{"start", [](Director* d) { d->advance(1.0); }}};
        case Kind::Arcade:
            return {{"start", [](Director* d) { d->advance(1.0); }},
                    {"over", [](Director* d) {
                         d->advance(1.0);
                         // Each game has its own layer type and its own way to end. One state can
                         // serve all of them, because the lookups for the games that are not
                         // running return null and are skipped.
                         if (auto* t = findLayer<TetrisGameScene>()) t->gameover();
                         if (auto* c = findLayer<CarLayerPlay>()) c->dieAni();
                         if (auto* n = findLayer<NodGame>()) n->gameOver();
                         if (auto* w = findLayer<DTWScene>()) w->stopGame();
                         d->advance(3.0);
                     }, true}};
        case Kind::Iq:
            return {{"help", [](Director* d) { d->advance(1.0); }},
                    {"play", [](Director* d) { d->advance(11.0); }},
                    {"answer", iqAnswer},
                    {"won", [iqAnswer](Director* d) {
                         iqAnswer(d);
                         if (auto* g = findLayer<GameScr>()) {
                             // The result is forced instead of played. gameOver is set before the
                             // effect starts, so the effect and the frames after it run on a
                             // puzzle that already counts as ended.
                             g->gameOver = true;
                             g->runEffectWin();
                         }
                         d->advance(1.0);
                     }, true},
                    {"lost", [iqAnswer](Director* d) {
                         iqAnswer(d);
                         if (auto* g = findLayer<GameScr>()) {
                             g->gameOver = true;
                             g->runEffectLoss();
                         }
                         d->advance(1.0);
                     }, true}};
        case Kind::Block:
            return {{"help", [](Director* d) { d->advance(1.0); }},
                    {"play", [](Director* d) { d->advance(6.0); }},
                    {"help_again", [](Director* d) {
                         d->advance(6.0);
                         if (auto* g = findLayer<GMScene>()) {
                             // The cast gives null both for a missing widget and for one of
                             // another type. The handler is then not called, and the screen is
                             // judged as it stands in play.
                             if (auto* cb = dynamic_cast<ui::CheckBox*>(ui::Helper::seekWidgetByName(g, "BT_Help"))) {
                                 cb->setSelected(true);
                                 g->selectedHelpEvent(cb, CT::SELECTED);
                             }
                         }
                         d->advance(0.2);
                     }},
                    {"won", [](Director* d) {
                         d->advance(1.0);
                         if (auto* g = findLayer<GMScene>()) g->EffectGameWin();
                         d->advance(1.0);
                     }, true},
                    {"lost", [](Director* d) {
                         d->advance(1.0);
                         if (auto* g = findLayer<GMScene>()) g->EffectGameOver();
                         d->advance(1.0);
                     }, true}};
    }
    // No listed kind gets here. A new one needs its own case above, or its screens are judged in
    // nothing but their played states.
    return {};
}

class ScreenLayout : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        // The process id and the screen's name keep test processes that run side by side out of
        // each other's store.
        dir = fs::temp_directory_path() / ("tidewit-layout-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        AudioEngine::setSilent(true);
        Logger::setMinLevel(LogLevel::Error);
        FileUtils* files = FileUtils::getInstance();
        files->setDefaultResourceRoot(TW_SOURCE_ASSETS);
        files->setSearchPaths({"iconads", "gameBG1", "thinking", "thinking2"});
        // Whatever reads the Clock gets the same value in each run, so a fault seen once can be
        // seen again.
        Clock::setFixedSeconds(7);
        // Pictures paint their words and captions in the stored language, as in the game.
        RenderSettings::setLanguageSource([] { return LibUserDefautl::getInstance()->getLanguage(); });
    }
    void TearDown() override {
        // The scenes go first, while the store is still open, and the store is closed before its
        // folder is deleted. Clock, language source and log level are shared by the whole process,
        // so they are put back for the tests that follow.
        Director::getInstance()->reset();
        KeyValueStore::close();
        Clock::clearFixedSeconds();
        RenderSettings::setLanguageSource(nullptr);
        Logger::setMinLevel(LogLevel::Info);
        fs::remove_all(dir);
    }

    // A fresh game in `language` with everything open, on the screen under test, then the state.
    void reach(const std::string& language, const State& state) {
        // The order matters: the scenes are dropped and the store closed before its file is
        // removed, and the new path is set before the first write. Each state thus begins with an
        // empty store, and no setting leaks in from the state before.
        Director* d = Director::getInstance();
        d->reset();
        KeyValueStore::close();
        fs::remove(dir / "store.sqlite");
        KeyValueStore::setPath((dir / "store.sqlite").string());
        // 34 and 39 are the last indices of chapters with 35 and 40 items, so no item is locked.
        // Progress and language must be stored before the start screen is created, since it is
        // built from them.
        KeyValueStore::getInstance()->setIntegerForKey("1level_", 34);
        KeyValueStore::getInstance()->setIntegerForKey("2level_", 39);
        KeyValueStore::getInstance()->setStringForKey("language", language);
        // A player's best scores of some digits, so the best labels are as wide as they get in play.
        for (const char* best : {"best_teris", "best_car", "best_dtw", "best_no"})
            KeyValueStore::getInstance()->setIntegerForKey(best, 12345);
        kit::reset();
        GameAdmob::getInstance()->init();
        Sound::getInstance()->setSoundOff(false);
        // These statics outlive a Director reset. With -1, meaning no item tapped yet, the lists
        // do not open where an earlier state left them.
        SelectGameLevel::lastLevelChapter1 = -1;
        SelectGameLevel::lastLevelChapter2 = -1;
        d->runWithScene(SelectGameLevel::createScene(true));
        d->runFrames(2);
        GetParam().open();
        // One second outlasts the launchers' 0.75 second fade, so the screen itself, and no longer
        // the transition, is running when the state looks for its layer.
        d->advance(1.0);
        state.reach(d);
    }

    fs::path dir;
};

TEST_P(ScreenLayout, EveryStateReadsCleanly) {
    const char* shots = std::getenv("TW_LAYOUT_SHOTS");  // a folder: screenshots of every state
    // Faults are gathered over both languages and all states and reported once at the end, so a
    // single run shows the whole list.
    std::vector<std::string> faults;
    for (const char* language : {"", "e"}) {
        std::vector<State> states = statesOf(GetParam().kind);
        states.insert(states.end(), GetParam().played.begin(), GetParam().played.end());
        for (const State& state : states) {
            reach(language, state);
            Scene* scene = Director::getInstance()->getRunningScene();
            ASSERT_NE(scene, nullptr);
            // The lists hold raw pointers to nodes of this scene, which the next reach() drops, so
            // the options are made anew for each state. screen and ended have to be filled in
            // before cluesOf reads them.
            layoutcheck::Options o;
            o.screen = scene->screenClassName();
            o.pieces = piecesOf(scene, o.screen);
            o.boards = boardsOf(scene);
            o.ended = state.ended;
            o.clues = cluesOf(scene, o.screen, o.ended);
            if (auto* g = findLayer<GameScr>())
                if (g->helpSprite) {
                    // An iq puzzle's help goes into both lists, while a block game's help holder
                    // goes into reading alone.
                    o.panels.push_back(g->helpSprite);
                    o.reading.push_back(g->helpSprite);
                }
            if (auto* g = findLayer<GMScene>())
                if (g->getHelpHolder()) o.reading.push_back(g->getHelpHolder());
            const std::string where = GetParam().name + " [" + (*language ? "en" : "vi") + ", " + state.name + "] " +
                                      o.screen + ": ";
            for (const std::string& f : layoutcheck::check(scene, o)) faults.push_back(where + f);
            // A file is named after screen, language and state, as in iq_slot_28_en_weighed.png,
            // so no two shots of a run overwrite each other.
            if (shots)
                SoftwareRenderer::screenshot(std::string(shots) + "/" + GetParam().name + "_" +
                                             (*language ? "en" : "vi") + "_" + state.name + ".png");
        }
    }
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " layout fault(s):" << all;
}

// The generator turns each screen's name into the last part of its test name, so one screen can be
// run alone with a filter.
INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenLayout, ::testing::ValuesIn(screens()),
                         [](const ::testing::TestParamInfo<Screen>& info) { return info.param.name; });

}  // namespace
