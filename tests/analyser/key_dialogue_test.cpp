/*
 * Drives the keyboard dialogue with scripted keys and checks what it returns, what it leaves in
 * lastKey or textEntryBuffer, and what stands on the screen. The fixture opens graphics mode and
 * paints a screen for each test, because the entry fields are read back from the picture. Several
 * scripts end in a spare key: finding it still waiting proves that the call stopped at the right
 * key and took none beyond it.
 */
#include "analyser/key_dialogue.h"

#include <gtest/gtest.h>

#include <string>

#include "analyser/analyser_setup.h"
#include "analyser/screen_layout.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "tests/support/analyser/plain_menu_keys.h"
#include "tests/support/analyser/screen_check.h"

namespace {

class KeyDialogue : public ::testing::Test {
 protected:
  void SetUp() override {
    // An empty script drops keys left over from an earlier test.
    useKeyScript("");
    ASSERT_EQ(initGraphicsMode(), 0);
    paintScreen(5);
  }
  void TearDown() override {
    useKeyScript("");
    closeGraphicsMode();
  }
  // A script that is accepted gives an empty string, so a misspelt key name shows up here and not
  // as a wrong result later.
  static void keys(const std::string& script) { ASSERT_EQ(useKeyScript(script), ""); }
  // The script's keys were taken up to this one.
  static void expectNextKey(char key) {
    // Checked before the read, so that a script already used up is reported as such.
    ASSERT_TRUE(keyWaiting());
    EXPECT_EQ(readKeyByte(), key);
  }
};

TEST_F(KeyDialogue, ExtendedKeyReadsAsZeroAndItsScanCodeIsDropped) {
  keys("{F1}az");
  // F1 arrives as 0 followed by a scan code. If that second byte were kept, the next readKey would
  // return it instead of 'a'.
  readKey();
  EXPECT_EQ(lastKey, 0);
  readKey();
  EXPECT_EQ(lastKey, 'a');
  expectNextKey('z');
}

TEST_F(KeyDialogue, SelectKeyTakesOnlyListedKeysExactly) {
  // x and ; are ignored, and so are DEL and RIGHT, whose scan codes are
  // S and M; upper case counts as listed.
  keys("x;{DEL}{RIGHT}E");
  // The result is the key's index in the list: E stands at 6, after the six lower-case letters. A
  // scan code taken for a letter would give 10 for S or 9 for M.
  EXPECT_EQ(selectKey("efimsyEFIMSY", plainKeys), 6);
  keys("Yy");
  EXPECT_EQ(selectKey("yn", plainKeys), 0);  // Y is not listed
  keys("Nz");
  EXPECT_EQ(selectKey("ynYN", plainKeys), 3);
  expectNextKey('z');
}

TEST_F(KeyDialogue, AdjusterKeysEndWithReturn) {
  EXPECT_STREQ(adjusterKeys(), "+-\r");
  // Index 2 is the carriage return at the end of the list; x is passed over.
  keys("x{ENTER}");
  EXPECT_EQ(selectKey(adjusterKeys(), plainKeys), 2);
}

TEST_F(KeyDialogue, QuestionMarkIsNoMenuChoiceEvenWhenListed) {
  // Nothing is set for it here: it is passed over.
  keys("?xz");
  // The ? stands at index 0 of the list, so a result of 1 shows that it was skipped and x was
  // taken.
  EXPECT_EQ(selectKey("?x", plainKeys), 1);
  expectNextKey('z');
}

TEST_F(KeyDialogue, ClassifyKeyByCharacterClass) {
  // Result 0 refuses the key, 1 accepts it and 2 is backspace. The last column is lastKey
  // afterwards, since classifying also rewrites it: letters go to upper case in file names, and a
  // comma becomes a point in numbers.
  const struct {
    std::uint8_t key;
    std::int16_t charClass, result;
    std::uint8_t after;
  } cases[] = {
      {'a', fileNameChars, 1, 'A'},   {'z', fileNameChars, 1, 'Z'}, {'Q', fileNameChars, 1, 'Q'},
      {'@', fileNameChars, 1, '@'},   {'7', fileNameChars, 1, '7'}, {'~', fileNameChars, 1, '~'},
      {'\'', fileNameChars, 1, '\''}, {'^', fileNameChars, 1, '^'}, {'_', fileNameChars, 1, '_'},
      {'.', fileNameChars, 0, '.'},   {' ', fileNameChars, 0, ' '}, {'"', fileNameChars, 0, '"'},
      {'*', fileNameChars, 0, '*'},   {'{', fileNameChars, 0, '{'}, {0, fileNameChars, 0, 0},
      {'.', numberChars, 1, '.'},     {'0', numberChars, 1, '0'},   {'9', numberChars, 1, '9'},
      {'-', numberChars, 0, '-'},     {'e', numberChars, 0, 'e'},   {' ', textChars, 1, ' '},
      {'~', textChars, 1, '~'},       {'a', textChars, 1, 'a'},     {127, textChars, 0, 127},
      {31, textChars, 0, 31},         {13, textChars, 0, 13},       {8, fileNameChars, 2, 8},
      {8, numberChars, 2, 8},         {8, textChars, 2, 8},         {',', numberChars, 1, '.'},
      {',', textChars, 1, ','},       {',', fileNameChars, 0, ','},
  };
  for (const auto& c : cases) {
    lastKey = c.key;
    EXPECT_EQ(classifyKey(c.charClass), c.result) << int(c.key) << " class " << c.charClass;
    EXPECT_EQ(lastKey, c.after) << int(c.key);
  }
}

TEST_F(KeyDialogue, FileNameFieldTakesEightUpperCaseCharacters) {
  // The point is no file name character, so the letters on both sides of it close up.
  keys("abc.def{ENTER}");
  enterText(560, 479, 8, fileNameChars);
  EXPECT_STREQ(textEntryBuffer, "ABCDEF");
  EXPECT_TRUE(fieldShows(560, 479, 8, "ABCDEF"));

  // The ninth letter finds the field full and is dropped.
  keys("abcdefghi{ENTER}");
  enterText(560, 479, 8, fileNameChars);
  EXPECT_STREQ(textEntryBuffer, "ABCDEFGH");
  EXPECT_TRUE(fieldShows(560, 479, 8, "ABCDEFGH"));
}

TEST_F(KeyDialogue, BackspaceRemovesOneCharacterAndNothingOnAnEmptyField) {
  // Two backspaces meet an empty field at the start, and the third one after "ab" does so again.
  keys("{BS}{BS}ab{BS}{BS}{BS}c{ENTER}");
  enterText(560, 479, 8, fileNameChars);
  EXPECT_STREQ(textEntryBuffer, "C");
  // RETURN alone must leave an empty text, not the "C" of the entry before.
  keys("{ENTER}");
  enterText(128, 479, 61, textChars);
  EXPECT_STREQ(textEntryBuffer, "");
}

TEST_F(KeyDialogue, TitleFieldKeepsCaseAndBlanks) {
  // ESC neither ends the entry nor leaves a character in it.
  keys("Pink noise, 1 m{ESC}{ENTER}");
  enterText(128, 479, 61, textChars);
  EXPECT_STREQ(textEntryBuffer, "Pink noise, 1 m");
  EXPECT_TRUE(fieldShows(128, 479, 61, "Pink noise, 1 m"));
}

TEST_F(KeyDialogue, NumberFieldWaitsForAValueInRange) {
  // Empty, 0 and 12345 are all passed over without a word; 1.5 is taken.
  keys(
      "{ENTER}0{ENTER}{BS}12345{ENTER}"
      "{BS}{BS}{BS}{BS}{BS}1.5{ENTER}z");
  // A refused text stays in the field, which is why the script removes the 0 with one backspace
  // and 12345, above the limit of 9999.9, with five.
  EXPECT_DOUBLE_EQ(enterNumber(0.001, 9999.9, 536, 479, 9), 1.5);
  EXPECT_TRUE(fieldShows(536, 479, 9, "1.5"));
  expectNextKey('z');
}

TEST_F(KeyDialogue, NumberFieldReadsTheLeadingNumberOfItsText) {
  keys("1.2.3{ENTER}");
  // Reading stops at the second point, while the field goes on showing the text as typed.
  EXPECT_DOUBLE_EQ(enterNumber(0.001, 9999.9, 536, 479, 9), 1.2);
  EXPECT_TRUE(fieldShows(536, 479, 9, "1.2.3"));
}

TEST_F(KeyDialogue, NumberFieldTakesADecimalCommaAsThePoint) {
  keys("0,0018{ENTER}");
  // The comma is replaced as it is typed, so the field shows the point too.
  EXPECT_DOUBLE_EQ(enterNumber(0.001, 9999.9, 536, 479, 9), 0.0018);
  EXPECT_TRUE(fieldShows(536, 479, 9, "0.0018"));
}

TEST_F(KeyDialogue, NumberFieldStopsAtItsWidthAndIgnoresOtherKeys) {
  keys("1x2-3a4{ESC}5{F2}6{ENTER}");
  // The digits 1 to 4 fill the width of four, so 5 and 6 are dropped; x, the minus sign, a, ESC
  // and F2 never enter the field.
  EXPECT_DOUBLE_EQ(enterNumber(0, 1e9, 328, 479, 4), 1234);
  EXPECT_TRUE(fieldShows(328, 479, 4, "1234"));
}

TEST_F(KeyDialogue, WaitForReturnIgnoresEveryOtherKey) {
  // '?' does not open the info box here: it would take the RETURN.
  keys("ab?{F1}{ESC}{ENTER}c");
  waitForReturn();
  expectNextKey('c');
}

}  // namespace
