#include <algorithm>

#include <gmock/gmock.h>

#include "backend/Raster.h"
#include "engine/core/Bidi.h"
#include "game/Util/ZemUtil.h"
#include "game/app/resources/CHLanguage.h"
#include "game/app/resources/texts/TextColumn.h"
#include "game/btplay/ZemBluetoothManager.h"
#include "tests/support/App.h"

namespace test {
namespace {

using namespace quarro;

std::string placeholdersOf(std::string_view text) {
    std::string found;
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1))
        found += text.substr(at, 2);
    return found;
}

TEST(Texts, EveryTextHasEnglishAndEveryTranslationKeepsItsPlaceholders) {
    using namespace texts;
    for (std::size_t row = 0; row < textCount; ++row) {
        EXPECT_NE(english[row], "") << row;
        for (const TextColumn* column : columns) {
            const std::string_view text = (*column)[row];
            EXPECT_TRUE(text.empty() || placeholdersOf(text) == placeholdersOf(english[row])) << text;
        }
    }
    const auto isEmpty = [](std::string_view text) { return text.empty(); };
    for (std::size_t language = 0; language < columns.size(); ++language)
        EXPECT_FALSE(std::ranges::all_of(*columns[language], isEmpty)) << "language " << language;
}

TEST(Texts, ALanguageHasItsOwnTextOrElseTheEnglishOne) {
    const struct {
        lang language;
        textRegion id;
        std::string_view text;
    } cases[] = {
        {lang::Korean, textRegion::Ok, "확인"},
        {lang::Russian, textRegion::Yes, "Да"},
        {lang::Spanish, textRegion::Ok, "Aceptar"},
        {lang::Spanish, textRegion::InternetGame, "Internet game"},
        {lang::Portuguese, textRegion::Yes, "Sim"},
        {lang::Bengali, textRegion::No, "না"},
        {lang::Bengali, textRegion::Ok, "OK"},
        {lang::Polish, textRegion::Yes, "Tak"},
        {lang::Korean, textRegion::FileNotSaved, "오류 - 이 파일을 저장할 수 없습니다."},
        {lang::Bengali, textRegion::FileNotDeleted, "ত্রুটি - এই ফাইলটি মুছে ফেলা যাচ্ছে না।"},
    };
    const App app;
    for (const auto& [language, id, text] : cases) {
        CHLanguage::setLanguage(language);
        EXPECT_EQ(CHLanguage::getText(id), text);
    }
}

// Korean messages carry their own breaks, between words, and each of their lines fits a popup.
TEST(Texts, EveryLineOfAKoreanMessageFitsAPopup) {
    constexpr float popupFontSize = 48;
    constexpr float popupTextWidth = 780;
    // Fixed wordings, and ones whose numbers make them shorter.
    constexpr textRegion kept[] = {textRegion::DrawOffersLeft, textRegion::AdAvailableIn};
    const App app;
    for (std::size_t row = 0; row < textCount; ++row) {
        if (std::ranges::find(kept, static_cast<textRegion>(row)) != std::end(kept)) continue;
        const std::string_view text = texts::korean[row];
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            const std::string_view line = text.substr(start, end - start);
            EXPECT_LE(Label::create(line, popupFontSize)->size().width, popupTextWidth) << line;
            start = end + 1;
        }
    }
}

/// A screen's box for a message: its font size and the width that the lines wrap at.
struct Box {
    float fontSize;
    float width;
};

Size sizeOf(const std::string& text, float fontSize, float wrapWidth = 0) {
    return Engine::current()
        .platform()
        .graphics.layOutText(text, {.fontSize = fontSize, .wrapWidth = wrapWidth})
        ->size();
}

/// The ink of `text` wrapped in the box, row by row.
std::vector<std::string> inkOf(const std::string& text, Box box) {
    const PicturePtr picture = Engine::current().platform().graphics.layOutText(
        text, {.fontSize = box.fontSize, .align = TextAlign::Centre, .wrapWidth = box.width});
    cairo_surface_t* surface = dynamic_cast<const backend::RasterPicture&>(*picture).raster(1).surface.get();
    cairo_surface_flush(surface);
    const auto* pixels = reinterpret_cast<const char*>(cairo_image_surface_get_data(surface));
    std::vector<std::string> rows;
    for (int row = 0; row < cairo_image_surface_get_height(surface); ++row) {
        const char* first = pixels + static_cast<std::ptrdiff_t>(row) * cairo_image_surface_get_stride(surface);
        rows.emplace_back(first, first + cairo_image_surface_get_width(surface));
    }
    return rows;
}

/// `text` broken only at its spaces, each line holding as many of its words as fit the box.
std::string brokenAtSpaces(std::string_view text, Box box) {
    std::string broken;
    for (const std::string& paragraph : ZemUtil::divideToken(text, "\n")) {
        std::string line;
        for (const std::string& word : ZemUtil::divideToken(paragraph, " ")) {
            std::string longer = line;
            if (!longer.empty()) longer += ' ';
            longer += word;
            if (line.empty() || sizeOf(longer, box.fontSize).width <= box.width) {
                line = std::move(longer);
            } else {
                broken += line + '\n';
                line = word;
            }
        }
        broken += line + '\n';
    }
    broken.pop_back();
    return broken;
}

// Line breaking would let a line end between any two Hangul syllables.
TEST(Texts, KoreanLinesBreakBetweenWords) {
    const App app;
    CHLanguage::setLanguage(lang::Korean);
    constexpr Box popup{48, 780};
    constexpr Box inputPopup{56, 800};
    constexpr Box link{64, 800};
    const std::pair<std::string, Box> messages[] = {
        {CHLanguage::getText(textRegion::AskOfferDraw) + '\n' + CHLanguage::formatText(textRegion::DrawOffersLeft, 3),
         popup},
        {CHLanguage::formatText(textRegion::AdAvailableIn, 11, 20, 30), popup},
        {ZemBluetoothManager::getDisconnectText(), link},
        {ZemBluetoothManager::getBanishText() + "Galaxy Tab", link},
        {ZemBluetoothManager::getHelpText(), link},
        {"chess - " + CHLanguage::getText(textRegion::FileExists), inputPopup},
        {CHLanguage::getText(textRegion::FileNotSaved), inputPopup},
    };
    for (const auto& [text, box] : messages) {
        const std::string expected = brokenAtSpaces(text, box);
        EXPECT_TRUE(inkOf(text, box) == inkOf(expected, box)) << "not drawn as\n" << expected;
    }

    // A word longer than the line still breaks, inside itself.
    std::string longWord;
    for (int syllable = 0; syllable < 30; ++syllable) longWord += "끊";
    const float lineHeight = sizeOf("끊", link.fontSize).height;
    ASSERT_GT(sizeOf(longWord, link.fontSize).width, 2 * link.width);
    EXPECT_NEAR(sizeOf(longWord, link.fontSize, link.width).height, 3 * lineHeight, lineHeight / 4);
    EXPECT_NEAR(sizeOf("블루투스 " + longWord, link.fontSize, link.width).height, 3 * lineHeight, lineHeight / 4);

    // A name from another device may end in the middle of a character; the text is read no further than its end.
    for (const char* cut : {"\xea", "\xea\xb8", "\xf0\x9f\x98"}) {
        EXPECT_GT(sizeOf(longWord + " 다시 " + cut, link.fontSize, link.width).height, 2 * lineHeight);
    }
}

// Marks in a name that turn text, or letters of a script that is written right to left, turn the name alone and
// leave the sentence around it as its language reads, whatever the name's place in it.
TEST(Texts, ANameInASentenceTurnsNothingButItself) {
    const App app;
    constexpr Box popup{48, 780};
    const struct {
        std::string_view name;
        /// What the name shows, in the order in which it is drawn. Each part that it turns is a run of its own, as in
        /// the sentence, since no pair of letters is kerned across the edge of a run. Digits are kerned in neither
        /// order.
        std::string_view lookAlike;
    } names[] = {
        {"Ann\u202E1234", "\u202DAnn\u202D4321\u202C\u202C"},
        {"Ann\u2069\u202E1234", "\u202DAnn\u202D4321\u202C\u202C"}, // It ends an isolate that it never began.
        {"Ann\u2067\u202E1234", "\u202DAnn\u202D4321\u202C\u202C"},
        {"\u05E9\u05DC\u05D5\u05DD", "\u202D\u05DD\u05D5\u05DC\u05E9\u202C"},
        // Nor does it end the name's own early, which would leave the letters after it outside.
        {"\u05E9\u05DC\u2069\u05D5\u05DD", "\u202D\u05DD\u05D5\u05DC\u05E9\u202C"},
        {"\u05D0\u202D12", "\u202D\u202D12\u202C\u05D0\u202C"},
        {"Ann\nevil", "\u202DAnn evil\u202C"},
    };
    for (const lang language : {lang::English, lang::Korean}) {
        CHLanguage::setLanguage(language);
        for (const textRegion sentence : {textRegion::AskStartGameWith, textRegion::GameLogOf}) {
            for (const auto& [name, lookAlike] : names) {
                const std::string text = CHLanguage::formatText(sentence, bidi::isolate(name));
                const std::string expected = CHLanguage::formatText(sentence, lookAlike);
                EXPECT_TRUE(inkOf(text, popup) == inkOf(expected, popup)) << "not drawn as " << expected;
            }
        }
    }
}

TEST(Texts, PlaceholdersAreFilledInOrderAndValuesAreNeverReadAsPlaceholders) {
    EXPECT_EQ(CHLanguage::formatText(textRegion::AdAvailableIn, 1, 20, 3),
              "You can watch an ad after 1 hour 20 minutes 3 seconds.");
    EXPECT_EQ(CHLanguage::formatText(textRegion::GameLogOf, "100%s%n"), "100%s%n's game log");
}

} // namespace
} // namespace test
