// The written answers of chapter 1, read from both dictionaries. Both languages name the same
// numbers in the same order (the moves, pieces and counts they give), so neither can drift from
// the other. Answers written in words are played by their puzzle's test from the steps written
// beside it; the numbers of those texts are pinned here, so an edit that changes what such an
// answer says fails until its steps are checked again. Answers in a notation are read from the
// text itself by their puzzle's test.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "IqFixture.h"

namespace {

// Every number of a text, in order, separated by spaces.
std::string numbersIn(const std::string& text) {
    static const std::regex number("[0-9]+");
    std::string out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        out += (out.empty() ? "" : " ") + it->str();
    return out;
}

std::vector<std::string> answerKeys() {
    std::vector<std::string> keys;
    for (int n = 1; n <= 35; ++n) {
        if (n == 13) {
            keys.push_back("Dapan13a");
            keys.push_back("Dapan13b");
        } else {
            keys.push_back("Dapan" + std::to_string(n));
        }
    }
    return keys;
}

class AnswerTexts : public IqTest {};

TEST_F(AnswerTexts, EveryPuzzleHasOneInBothLanguagesNamingTheSameNumbers) {
    for (const std::string& key : answerKeys()) {
        const std::string vi = answerText(key, ""), en = answerText(key, "e");
        EXPECT_FALSE(vi.empty()) << key;
        EXPECT_FALSE(en.empty()) << key;
        EXPECT_EQ(numbersIn(vi), numbersIn(en)) << key << "\n" << vi << "\n" << en;
    }
}

struct WordedAnswer {
    const char* key;
    const char* numbers;   // what the text names, in order
    const char* playedBy;  // the test that plays its steps
};

TEST_F(AnswerTexts, AnswersInWordsSayWhatTheirTestsPlay) {
    const WordedAnswer answers[] = {
        {"Dapan1", "1 2 3 4", "Game1Test"},
        {"Dapan2", "1 2 3 4 5 6", "Game2Test solution()"},
        {"Dapan3", "1 1 3 1 2 8 12 3 3 1 3 1 4 1 6 29", "Game3Test solution()"},
        {"Dapan4", "1 2 3 4 5 6", "Game4Test solution()"},
        {"Dapan7", "1 2 3 4 5 6 7 8 9", "Game7Test::solution()"},
        {"Dapan11", "1 3 3 3 2 8 5 8 3 3 5 3 3 4 8 8 5 5 5 3 5 8 6 8 3 5 7 5 5", "Game11Test solution()"},
        {"Dapan12", "1 7 9 2 8 7 9 3 6 10 4 7 9", "Game12Test solution()"},
        {"Dapan13a", "1 2 3 5 6 7 4 8 1 2 3 1 2 5 6 7 5 6 3 7", "Game13Answer kFirstStage"},
        {"Dapan13b",
         "1 2 3 4 5 6 7 8 9 10 11 1 2 3 12 1 12 9 10 9 10 11 9 10 11 11 1 2 5 3 6 9 7 8 4 1 2 6 3 9 3 5 5 6 1 7 "
         "2 9 3 4 8 5 6 2 7 9 7 1",
         "Game13Answer kSecondStage"},
        {"Dapan28", "1 4 5 8 1 1 1 2 2 8 8 36 2 3 720 5 705 3", "Game28Answer"},
        {"Dapan29", "1 2 3 4 5 6 7 8 9 20", "Game29Test kSolution"},
    };
    for (const WordedAnswer& a : answers)
        for (const char* language : kLanguages)
            EXPECT_EQ(numbersIn(answerText(a.key, language)), a.numbers)
                << a.key << " in '" << language << "': check the steps of " << a.playedBy;
}

}  // namespace
