// The flash-card pools, groups, decoys and choices, and the phrase list with its position question,
// without a window.
#include <QSet>
#include <gtest/gtest.h>

#include "exercises/kinds/logic/flash_pools.h"
#include "platform/random.h"
#include "platform/text_codec.h"

namespace morva {
namespace {

class FlashPoolsTest : public ::testing::Test {
 protected:
  void TearDown() override { SetRandomScript({}); }
};

TEST_F(FlashPoolsTest, ThePoolsOfTheFourKinds) {
  const QByteArray symbols = "!\"$#%&'()*+,-./:;<=>?@[\\]^_`{|}~\x7F";
  const QByteArray letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  EXPECT_EQ(FlashPool(7), QByteArray("0123456789"));
  EXPECT_EQ(FlashPool(8), symbols);
  EXPECT_EQ(FlashPool(8).size(), 33);
  EXPECT_EQ(FlashPool(9), letters);
  EXPECT_EQ(FlashPool(10), symbols + letters);
  EXPECT_EQ(FlashPool(10).size(), 85);
  for (char c : FlashPool(10)) EXPECT_FALSE(c >= '0' && c <= '9') << "no digits in the mixed pool";
  for (int other : {0, 6, 11, 15}) EXPECT_TRUE(FlashPool(other).isEmpty()) << other;
}

TEST_F(FlashPoolsTest, AGroupIsSevenDrawsOfThePoolRepeatsAllowed) {
  SetRandomScript({0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(DrawFlashGroup(FlashPool(7)), "0000000");
  SetRandomScript({32, 32, 1, 2, 3, 0, 32});
  EXPECT_EQ(DrawFlashGroup(FlashPool(8)), QString("\x7F\x7F\"$#!\x7F")) << "DEL may stand in a group";
}

// Passes go on from the decoy as it stands (never back to the group) until it differs: a pass that
// puts back the same character, or changes one place and then changes it back, is followed by another.
TEST_F(FlashPoolsTest, ADecoyChangesOneOrTwoPlacesPerPassUntilItDiffers) {
  // pass 1: m 1, place 3 gets '0' (no change); pass 2: m 2, place 0 gets '5', then place 0 gets '0'
  // (back); pass 3: m 1, place 6 gets '9'.
  SetRandomScript({0, 3, 0, 1, 0, 5, 0, 0, 0, 6, 9});
  EXPECT_EQ(DrawDecoy("0000000", FlashPool(7)), "0000009");
}

TEST_F(FlashPoolsTest, ExactlyOneChoiceIsTheGroupInEveryPool) {
  SetRandomSeed(3);
  for (int kind = 7; kind <= 10; ++kind) {
    const QByteArray pool = FlashPool(kind);
    QSet<int> places;
    for (int round = 0; round < 300; ++round) {
      const QString group = DrawFlashGroup(pool);
      ASSERT_EQ(group.size(), 7);
      for (QChar c : group) ASSERT_TRUE(pool.contains(char(c.unicode()))) << kind;
      const FlashChoices choices = DrawFlashChoices(group, pool);
      places.insert(choices.right);
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(choices.captions[size_t(i)] == group, i == choices.right) << kind;
        EXPECT_EQ(choices.captions[size_t(i)].size(), 7) << kind;
      }
    }
    EXPECT_EQ(places.size(), 4) << "the group stands at every place in turn";
  }
}

TEST_F(FlashPoolsTest, TheCardDrawsDelAsAVisibleGlyphAndChangesNothingElse) {
  EXPECT_EQ(CardText(QString("a\x7F" "b")), QString("a") + QChar(0x2302) + "b");
  EXPECT_EQ(CardText(QString::fromLatin1(FlashPool(8)).left(32)), QString::fromLatin1(FlashPool(8)).left(32));
  // Distinct groups stay distinct on the card.
  EXPECT_NE(CardText(QString("\x7F" "aaaaaa")), CardText(QString("~aaaaaa")));
}

TEST_F(FlashPoolsTest, ThePhraseListHas44PhrasesOfNineCharactersEachWithFourDifferentOnes) {
  const QStringList phrases = LoadPhraseList();
  ASSERT_EQ(phrases.size(), 44);
  for (const QString& p : phrases) {
    EXPECT_EQ(p.size(), 9) << p.toStdString();
    EXPECT_GE(DistinctCharacters(p), 4) << p.toStdString() << " could not offer four different choices";
  }
  EXPECT_EQ(SplitPhrases(ToGbk("一二三\n四五六")), (QStringList{"一二三", "四五六"}));
  EXPECT_EQ(SplitPhrases(ToGbk("一二三\r\n四五六\n")), (QStringList{"一二三", "四五六"}));
  EXPECT_TRUE(SplitPhrases(QByteArray()).isEmpty());
}

TEST_F(FlashPoolsTest, SentencePickScripted) {
  struct Case {
    const char* name;
    QString phrase;
    std::vector<int> script;
    std::array<QString, 4> offered;
    int position;
  };
  const Case cases[] = {
      // 不 at 1 and 5, 高 at 3 and 9: repeats of an offered character are drawn again.
      {"repeated characters ask for their first place", "不登高山不知天之高", {0, 4, 2, 8, 1, 3, 1},
       {"不", "高", "登", "山"}, 3},
      {"the ninth character", "不积跬步无以至千里", {8, 0, 1, 2, 0}, {"里", "不", "积", "跬"}, 9},
      {"the first character", "不积跬步无以至千里", {8, 0, 1, 2, 1}, {"里", "不", "积", "跬"}, 1},
  };
  for (const Case& c : cases) {
    SetRandomScript(c.script);
    const auto pick = DrawSentencePick(c.phrase);
    ASSERT_TRUE(pick) << c.name;
    EXPECT_EQ(pick->offered, c.offered) << c.name;
    EXPECT_EQ(pick->position, c.position) << c.name;
    EXPECT_EQ(pick->asked, c.phrase.mid(c.position - 1, 1)) << c.name;
  }
  EXPECT_EQ(SentenceQuestion(9), "词语中第9个字是什么，请选择！");
}

TEST_F(FlashPoolsTest, FourDifferentCharactersForEveryPhraseAndNoneForAPoorOne) {
  SetRandomSeed(5);
  for (const QString& phrase : LoadPhraseList()) {
    for (int round = 0; round < 20; ++round) {
      const auto pick = DrawSentencePick(phrase);
      ASSERT_TRUE(pick);
      EXPECT_EQ(QSet<QString>(pick->offered.begin(), pick->offered.end()).size(), 4);
      EXPECT_EQ(phrase.indexOf(pick->asked) + 1, pick->position);
    }
  }
  EXPECT_FALSE(DrawSentencePick("哈哈哈哈哈哈哈哈哈"));
  EXPECT_FALSE(DrawSentencePick("甲乙丙甲乙丙甲乙丙"));
  EXPECT_FALSE(DrawSentencePick(""));
}

}  // namespace
}  // namespace morva
