/*
 * Checks the CSV reader's dialect, its refusals and its way of setting static variables, along
 * with the converters for single values. Sheets have a heading row, then a second row that yields
 * no data, then the records. Malformed text throws, while a record that cannot be used is logged
 * and passed over, so tests look at the error log as well as the rows.
 */
#include "foundation/storage/csv_reader.h"

#include "engine/base/random.h"
#include "foundation/crypto/ciphers.h"
#include "support/engine_test.h"

namespace {

using namespace DravoUtils;
using testing::ElementsAre;
using testing::HasSubstr;

struct AnyRow final : CSVData {
  void ParseData(int64_t, int, Cells, Cells values) override { cells.assign(values.begin(), values.end()); }

  std::vector<std::string> cells;
};

struct Tuning {
  static CSVVariables Variables() { return {{"Speed", &Speed}, {"Name", &Name}}; }

  static inline float Speed = 0;
  // Starts with a value of its own, so that being set to empty text can be told from not being
  // set.
  static inline std::string Name = "unset";
};

class CsvReader : public EngineTest {
 protected:
  static std::vector<AnyRow> Parse(std::string_view text) {
    return CSVReader::ParseCSVFileWithContent<AnyRow>(text, 0);
  }
};

TEST_F(CsvReader, ReadsTheDialect) {
  const auto rows = Parse(
      "\xEF\xBB\xBF"
      "A,B\r\n# comment, \"odd\r\nskipped\r\n\r\n 1 ,\" a,\"\"b\"\"\n#c \"\r\n,lost\n2,");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_THAT(rows[0].cells, ElementsAre("1", " a,\"b\"\n#c "));
  EXPECT_THAT(rows[1].cells, ElementsAre("2", ""));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("value is null")));
}

TEST_F(CsvReader, RefusesMalformedText) {
  // In turn: too few cells, too many, headings that differ only in case, an unclosed quote, and
  // text after a closing quote.
  for (const char* text : {"A,B\n-\n1", "A,B\n-\n1,2,3", "A,a\n", "A\n-\n\"open", "A\n-\n\"x\"y"})
    EXPECT_THROW(Parse(text), CSVError) << text;
}

TEST_F(CsvReader, SurvivesGarbage) {
  constexpr std::string_view kAlphabet = "ab,,\"\n\r# \xFF";
  // The fixed seed repeats the same texts on every run.
  Random random(1);
  for (int round = 0; round < 2000; ++round) {
    std::string text(random.Range(0, 24), ' ');
    for (char& character : text) character = kAlphabet[random.Range(0, static_cast<int>(kAlphabet.size()))];
    try {
      // Whatever the text, a row that comes back has a first cell with something in it.
      for (const AnyRow& row : Parse(text)) EXPECT_FALSE(row.cells.front().empty());
    } catch (const CSVError&) {
    }
  }
  // Clears away the errors logged for dropped records.
  TakeErrors();
}

TEST_F(CsvReader, AnEncipheredSheetCanSetVariables) {
  const Bytes sheet =
      MK_LuaScriptCrypto::Encrypt(AsBytes("name,type,value\n-\nSpeed,FLOAT,1.5\nName,other,x\nGone,int,1"));
  CSVReader::ParseCSVFileWithContent<CSVAutoTypeVar<Tuning>>(sheet);
  EXPECT_EQ(Tuning::Speed, 1.5f);
  // A type the reader does not know sets the variable to empty text, not to the sheet's "x".
  EXPECT_EQ(Tuning::Name, "");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("name = Gone")));
}

TEST(StringConverter, TakesAWholeValueOrTheDefault) {
  // Blanks and one sign are accepted; a fraction, an empty part, two signs or a number beyond 32
  // bits give the default. In hexadecimal all 32 bits may be used, so ffffffff becomes -1.
  EXPECT_THAT(StringConverter::StringToIntArray(" +12 ;-3;1.5;;+-1;2147483648", ';', 9),
              ElementsAre(12, -3, 9, 9, 9, 9));
  EXPECT_THAT(StringConverter::StringToHexIntArray("ff;0xffffffff;0x;100000000", ';', 9),
              ElementsAre(255, -1, 9, 9));
  EXPECT_THAT(StringConverter::StringToBoolArray(" TRUE ;1;false", ';'), ElementsAre(true, false, false));
  EXPECT_EQ(StringConverter::StringToColor("0xFF8000", Color()), (Color{1, 128 / 255.f, 0, 1}));
}

}  // namespace
