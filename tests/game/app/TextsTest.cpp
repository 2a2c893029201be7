#include <algorithm>

#include <gmock/gmock.h>

#include "game/app/resources/CHLanguage.h"
#include "game/app/resources/texts/TextColumn.h"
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
        for (const TextColumn* column : {&korean, &russian, &spanish, &portuguese, &bengali, &polish}) {
            const std::string_view text = (*column)[row];
            EXPECT_TRUE(text.empty() || placeholdersOf(text) == placeholdersOf(english[row])) << text;
        }
    }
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

// Korean may break a line between any two syllables, so its messages carry their own breaks, between words.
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

TEST(Texts, PlaceholdersAreFilledInOrderAndValuesAreNeverReadAsPlaceholders) {
    EXPECT_EQ(CHLanguage::formatText(textRegion::AdAvailableIn, 1, 20, 3),
              "You can watch an ad after 1 hour 20 minutes 3 seconds.");
    EXPECT_EQ(CHLanguage::formatText(textRegion::GameLogOf, "100%s%n"), "100%s%n's game log");
}

} // namespace
} // namespace test
