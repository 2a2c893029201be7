#include <fstream>

#include "game/app/bridge/CHCommon.h"
#include "game/play/saved/ChessPlayInfo.h"
#include "tests/game/play/Ink.h"
#include "tests/game/play/Screen.h"

namespace test {
namespace {

using namespace quarro;

class Saving : public testing::Test {
protected:
    Saving() { startOfflineGame(app, {.white = false}); }

    /// By the labels that the game was built with, which a later change of language leaves as they are.
    void openNameBox() {
        app.tap("Menu");
        app.tap("Save");
        const TextBox* box = app.find<TextBox>();
        ASSERT_TRUE(box) << "no name box";
        app.tap(centreOf(*box));
    }

    App app;
};

TEST_F(Saving, NeedsAMove) {
    pressInMenu(app, "Save");
    EXPECT_EQ(app.find<CHInputPopup>(), nullptr);
    EXPECT_TRUE(app.shows("Undo"));
}

TEST_F(Saving, InMidTurnStoresWholeMovesWithThePresentClocks) {
    const auto savedAs = [&](std::string_view name) {
        saveGame(app, name);
        Array<CHSoo> moves;
        int seconds = 0;
        const ChessPlayInfo info = CHCommon::loadChessfile(moves, name, seconds);
        EXPECT_EQ(seconds, 900);
        EXPECT_EQ(info.whiteName, "Player 2");
        return moves.empty() ? "" : moves.back()->toString();
    };
    play(app, "a2a4 b7b5 a4b5 h7h6 b5b6 h6h5 b6a7");
    app.skip(10s);
    beginMove(app, "h5h4");
    EXPECT_EQ(savedAs("in the air"), "0;1;7;4;7;3;6;0;898;888!");
    finishMove(app);
    beginMove(app, "a7b8");
    EXPECT_EQ(savedAs("unpromoted"), "0;1;7;4;7;3;6;0;898;888!");
}

TEST_F(Saving, TheWholeNameIsChecked) {
    play(app, "e2e4");
    saveGame(app, "..x");
    openNameBox();
    app.paste("../x");
    EXPECT_EQ(app.find<TextBox>()->text(), "..x");
    EXPECT_TRUE(app.shows("/ - Not available letter.\n"
                          "\u2068..x\u2069 - The filename already exist. Do you want to replace the file?"));
    app.type("y");
    EXPECT_THAT(app.texts(), testing::Not(testing::Contains(testing::HasSubstr(" - "))));
    app.tap("Cancel");
    EXPECT_EQ(app.find<CHInputPopup>(), nullptr);
}

TEST_F(Saving, AFailureIsReportedAndCanBeTriedAgain) {
    play(app, "e2e4");
    std::ofstream(app.profile() / "fendral") << "in the way";
    openNameBox();
    app.type("game");
    app.tap("Save");
    EXPECT_TRUE(app.shows("Error - This file can not be saved."));
    EXPECT_THAT(messagesOn(app), testing::IsEmpty());
    app.type(" 2");
    EXPECT_EQ(app.find<TextBox>()->text(), "game 2") << "the box has kept the keyboard";

    std::filesystem::remove(app.profile() / "fendral");
    app.tap("Save");
    EXPECT_THAT(messagesOn(app), testing::ElementsAre("This file has been saved."));
    EXPECT_EQ(app.find<CHInputPopup>(), nullptr);
}

// A file system keeps names of up to 255 bytes, and the file's name ends in ".qsv".
TEST_F(Saving, TheBoxTakesTheLongestNameThatAFileCanHaveAndNoPartOfACharacter) {
    const auto repeated = [](std::string_view letter, int times) {
        std::string letters;
        while (times-- > 0) letters += letter;
        return letters;
    };
    play(app, "e2e4");
    const struct {
        std::string text;
        std::size_t kept;   ///< In bytes.
        bool typed = false; ///< Key by key, rather than pasted at once.
    } cases[] = {
        {std::string(270, 'a'), 251},
        {repeated("é", 270), 250, true},
        {repeated("한", 90), 249},
        {std::string(249, 'a') + "\U0001F600", 249},
    };
    for (const auto& [text, kept, typed] : cases) {
        openNameBox();
        typed ? app.type(text) : app.paste(text);
        const std::string name = app.find<TextBox>()->text();
        EXPECT_EQ(name, text.substr(0, kept));
        app.tap("Save");
        ASSERT_THAT(messagesOn(app), testing::ElementsAre("This file has been saved.")) << name;
        app.tap("OK");
        EXPECT_TRUE(CHCommon::isExistChessFile(name));
    }
}

// The name box takes 251 bytes, far more than the warning has room for around its question.
TEST_F(Saving, AWarningAboutALongNameLeavesItsQuestionInSight) {
    play(app, "e2e4");
    std::string korean;
    for (int count = 0; count < 83; ++count) korean += "한";
    const std::string names[] = {std::string(251, 'W'), korean};
    for (const std::string& name : names) saveGame(app, name);

    InkMeter meter(app.engine().designSize());
    for (int language = 0; language < languageCount; ++language) {
        CHLanguage::setLanguage(static_cast<lang>(language));
        const std::string question = CHLanguage::getText(textRegion::FileExists);
        for (const std::string& name : names) {
            openNameBox();
            app.paste(name);
            const auto labels = app.all<Label>();
            const auto warning =
                std::ranges::find_if(labels, [&](const Label* label) { return label->text().ends_with(question); });
            ASSERT_NE(warning, labels.end()) << language;
            const auto inked = meter.rowsInked(**warning);
            const Label* save = app.findLabel(CHLanguage::getText(textRegion::SaveFile));
            ASSERT_TRUE(inked && save);
            EXPECT_LT(inked->bottom, rowsOf(*save->parent(), app.engine().designSize()).top)
                << "over the buttons in language " << language;
            app.tap(CHLanguage::getText(textRegion::Cancel));
        }
    }
}

// Marks that turn text, or letters of a script that is written right to left, in a name that is taken turn the
// name alone: the warning reads as its language does.
TEST_F(Saving, ATakenNameTurnsNothingOfTheWarningAroundIt) {
    play(app, "e2e4");
    const struct {
        std::string name;
        std::string shown; ///< The name as the warning holds it.
        /// What the name shows, in the order in which it is drawn, in a run of its own and each part that it turns
        /// in another.
        std::string lookAlike;
    } names[] = {
        {"RTL\u202E123", "\u2068RTL\u202E123\u202C\u2069", "\u202DRTL\u202D321\u202C\u202C"},
        {"\u05E9\u05DC\u05D5\u05DD", "\u2068\u05E9\u05DC\u05D5\u05DD\u2069", "\u202D\u05DD\u05D5\u05DC\u05E9\u202C"},
    };
    for (const auto& taken : names) saveGame(app, taken.name);

    InkMeter meter(app.engine().designSize());
    const auto inkOf = [&meter](const Label& label) {
        std::vector<std::pair<int, int>> ink;
        for (const SDL_Point pixel : meter.measure(label)) ink.emplace_back(pixel.x, pixel.y);
        return ink;
    };
    for (const lang language : {lang::English, lang::Korean}) {
        CHLanguage::setLanguage(language);
        const std::string warning = " - " + CHLanguage::getText(textRegion::FileExists);
        for (const auto& [name, shown, lookAlike] : names) {
            openNameBox();
            app.type(name);
            Label* message = app.findLabel(shown + warning);
            ASSERT_TRUE(message) << name;
            const auto ink = inkOf(*message);
            message->setText(lookAlike + warning);
            EXPECT_TRUE(inkOf(*message) == ink) << "not drawn as " << message->text();
            app.tap(CHLanguage::getText(textRegion::Cancel));
        }
    }
}

} // namespace
} // namespace test
