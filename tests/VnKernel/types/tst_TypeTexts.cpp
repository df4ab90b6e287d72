#include "types/VnType.h"

#include "formats/VnLocaleInfo.h"
#include "formats/VnNumberFormat.h"
#include "tokens/VnTokenlist.h"
#include "types/VnElementListType.h"
#include "types/VnErrorType.h"
#include "types/VnIntegerType.h"
#include "types/VnLevelInListType.h"
#include "types/VnListSubrangeType.h"
#include "types/VnLogicalType.h"
#include "types/VnMixedType.h"
#include "types/VnNamedElement.h"
#include "types/VnRealType.h"
#include "types/VnStringType.h"
#include "types/VnTypeTexts.h"
#include "values/VnScalarValue.h"

#include "VnTestSupport.h"
#include "VnTypeTestSupport.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>

#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr int kWords = VnTokenlist::SpecialWordsBit;
constexpr int kNoTag = VnTokenlist::NoTypeTagBit;
class LevelledLeaf : public VnNamedElement
{
public:
    LevelledLeaf(const QString& english, const QString& german, int level)
        : mLevel(level)
    {
        SetName(QStringLiteral("en"), english);
        SetName(QStringLiteral("de"), german);
    }
    int Level() const override { return mLevel; }
    void SetLevel(int level) override { mLevel = level; }

private:
    int mLevel;
};

// A named type: a list's own or a group of it, which the list tells its level and place.
class TextsNamed : public VnNamedObject
{
public:
    TextsNamed(const QString& english, const QString& german)
    {
        SetName(QStringLiteral("en"), english);
        SetName(QStringLiteral("de"), german);
    }
    int Kind() const override { return TypeKind; }
    int Level() const override { return mLevel; }
    void SetLevel(int level) override { mLevel = level; }
    int LevelOrdinal() const override { return mLevelOrdinal; }
    void SetLevelOrdinal(int ordinal) override { mLevelOrdinal = ordinal; }

private:
    int mLevel = -1;
    int mLevelOrdinal = -1;
};

// TextsPlaces: [Europe = [Paris, Rome], Asia = [Tokyo]], named in English and German.
struct TextsPlaces
{
    TextsPlaces()
        : owner(QStringLiteral("Places"), QStringLiteral("Orte")),
          europe(QStringLiteral("Europe"), QStringLiteral("Europa")),
          asia(QStringLiteral("Asia"), QStringLiteral("Asien"))
    {
        europe.SetParent(&owner);
        asia.SetParent(&owner);
        AddLeaf(QStringLiteral("Paris"), QStringLiteral("Paris"), &europe);
        AddLeaf(QStringLiteral("Rome"), QStringLiteral("Rom"), &europe);
        AddLeaf(QStringLiteral("Tokyo"), QStringLiteral("Tokio"), &asia);
        list = new VnElementListType(int(leaves.size()), &owner);
        for (size_t i = 0; i < leaves.size(); ++i)
            list->SetElementAt(int(i), leaves[i].get());
        list->Build();
    }

    void AddLeaf(const QString& english, const QString& german, VnNamedObject* parent)
    {
        leaves.push_back(std::make_unique<LevelledLeaf>(english, german, 1));
        leaves.back()->SetParent(parent);
    }

    TextsNamed owner;
    TextsNamed europe;
    TextsNamed asia;
    std::vector<std::unique_ptr<LevelledLeaf>> leaves;
    VnPtr<VnElementListType> list;
};

VnType::DisplayContext Context(int options, const VnLocaleInfo* locale = nullptr)
{
    VnType::DisplayContext context;
    context.options = options;
    context.locale = locale;
    return context;
}

// A real type whose unit is a plain factor of 1000: written after values as "1000".
VnPtr<VnType> Thousands()
{
    return VnPtr<VnType>(new VnRealType(new VnUnit(VnUnit::BaseTerms{}, 1000.0), VnReal::MinusInfinity(),
                                        VnReal::PlusInfinity(), VnUnit::Zero(), VnInteger(0), 0));
}

// One value written three ways: words off, words on, words on without type tag.
struct ExpectedTexts
{
    const char* plain;
    const char* words;
    const char* untagged;
};

// The value through the type's token writer of its kind, as the text operations write it.
template <class T>
void ExpectTexts(const VnType& type, T value, const ExpectedTexts& expected)
{
    EXPECT_EQ(Vn::Kernel::TokenText(type, value, Context(0)), QString::fromUtf8(expected.plain));
    EXPECT_EQ(Vn::Kernel::TokenText(type, value, Context(kWords)), QString::fromUtf8(expected.words));
    EXPECT_EQ(Vn::Kernel::TokenText(type, value, Context(kWords | kNoTag)), QString::fromUtf8(expected.untagged));
}

}  // namespace

TEST(TypeTexts, IntegerValues)
{
    // Without words specials are numbers that the number format writes.
    struct Case
    {
        int32_t code;
        ExpectedTexts texts;
    } const cases[] = {
        {42, {"42", "42", "42"}},
        {-7, {"-7", "-7", "-7"}},
        {VnCode32::Empty, {"", "empty(integer)", "empty"}},
        {VnCode32::Error, {"?", "indefinite(integer)", "indefinite"}},
        {VnCode32::Invalid, {"?", "indefinite(integer)", "indefinite"}},
        {VnCode32::PlusInfinity, {"+?", "infinity(integer)", "infinity"}},
        {VnCode32::MinusInfinity, {"-?", "-infinity(integer)", "-infinity"}},
    };
    const VnType& integers = *VnIntegerType::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ExpectTexts(integers, VnInteger(c.code), c.texts);
        // The value text is the number format's, except for special values written as words.
        EXPECT_EQ(integers.ValueText(VnInteger(c.code), Context(0)), QString::fromUtf8(c.texts.plain));
        EXPECT_EQ(integers.ValueText(VnInteger(c.code), Context(kWords | kNoTag)), QString::fromUtf8(c.texts.untagged));
    }
    VnNumberFormat grouped = VnNumberFormat::DefaultNumberFormat();
    grouped.flags |= VnNumberFormat::IntDigGrp;
    VnType::DisplayContext context = Context(kWords);
    context.format = &grouped;
    EXPECT_EQ(integers.ValueText(VnInteger(12345), context), QStringLiteral("12,345"));
}

TEST(TypeTexts, RealValues)
{
    const uint64_t negativeSignalling = 0xFFF4000000000000ull;
    const uint64_t positiveSignalling = 0x7FF4000000000000ull;
    struct Case
    {
        const char* what;
        double value;
        ExpectedTexts plain;
        ExpectedTexts thousands;
    } const cases[] = {
        {"number", 2500.0, {"2500", "2500", "2500"}, {"2.5 1000", "2.5 1000", "2.5 1000"}},
        {"empty", VnReal::Empty().value, {"", "empty(real)", "empty"}, {"", "empty(real) 1000", "empty"}},
        {"error", VnReal::Error().value, {"?", "indefinite(real)", "indefinite"},
         {"? 1000", "indefinite(real) 1000", "indefinite"}},
        {"plus infinity", kInfinity, {"+?", "infinity(real)", "infinity"},
         {"+? 1000", "infinity(real) 1000", "infinity"}},
        {"minus infinity", -kInfinity, {"-?", "-infinity(real)", "-infinity"},
         {"-? 1000", "-infinity(real) 1000", "-infinity"}},
        // Told by the upper half: signalling not-a-numbers stand with the infinities.
        {"negative signalling", VnReal::FromBits(negativeSignalling), {"-?", "-infinity(real)", "-infinity"},
         {"-? 1000", "-infinity(real) 1000", "-infinity"}},
        {"positive signalling", VnReal::FromBits(positiveSignalling), {"+?", "infinity(real)", "infinity"},
         {"+? 1000", "infinity(real) 1000", "infinity"}},
    };
    const VnPtr<VnType> thousands = Thousands();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectTexts(*VnRealType::Instance(), VnReal(c.value), c.plain);
        ExpectTexts(*thousands, VnReal(c.value), c.thousands);
    }
    EXPECT_EQ(thousands->ValueText(VnReal(kInfinity), Context(kWords)), QStringLiteral("infinity(real) 1000"));
}

TEST(TypeTexts, IntegersWrittenByARealTypeAreNumbersInItsUnit)
{
    const VnPtr<VnType> thousands = Thousands();
    VnTokenlist words(nullptr, nullptr, true);
    thousands->ToTokens(words, VnInteger(3000));
    EXPECT_EQ(words.Text(), QStringLiteral("3 1000"));
    // Special codes become real specials, written as numbers and untagged even with words.
    VnTokenlist special(nullptr, nullptr, true);
    VnRealType::Instance()->ToTokens(special, VnInteger(VnCode32::PlusInfinity));
    EXPECT_EQ(special.Text(), QStringLiteral("+?"));
}

TEST(TypeTexts, ListLogicalTextAndErrorValues)
{
    const TextsPlaces places;
    const VnListType& list = *places.list;
    struct ListCase
    {
        int32_t code;
        ExpectedTexts texts;
    } const listCases[] = {
        {1, {"Rome", "Rome", "Rome"}},
        // Indices without an element are empty; the error has words of its own.
        {7, {"", "empty(Places)", "empty"}},
        {VnCode32::Empty, {"", "empty(Places)", "empty"}},
        {VnCode32::PlusInfinity, {"", "empty(Places)", "empty"}},
        {VnCode32::Error, {"?", "indefinite(Places)", "indefinite"}},
    };
    for (const ListCase& c : listCases) {
        SCOPED_TRACE(c.code);
        ExpectTexts(list, VnEnumeration(c.code), c.texts);
    }
    // A subrange writes the base list's element of a base index.
    const VnPtr<VnType> asia = places.list->CreateSubrange(2, 1);
    EXPECT_EQ(asia->ValueText(VnEnumeration(0), Context(0)), QStringLiteral("Paris"));

    struct LogicalCase
    {
        int32_t code;
        ExpectedTexts texts;
    } const logicalCases[] = {
        {VnLogical::True, {"true", "true", "true"}},
        {VnLogical::False, {"false", "false", "false"}},
        {VnCode32::Empty, {"", "empty(logical)", "empty"}},
        {VnCode32::Error, {"?", "indefinite(logical)", "indefinite"}},
        {5, {"?", "indefinite(logical)", "indefinite"}},
    };
    for (const LogicalCase& c : logicalCases) {
        SCOPED_TRACE(c.code);
        ExpectTexts(*VnLogicalType::Instance(), VnLogical(c.code), c.texts);
    }

    ExpectTexts(*VnStringType::Instance(), QStringLiteral("a \"b\""), {"\"a \"\"b\"\"\"", "\"a \"\"b\"\"\"", "\"a \"\"b\"\"\""});
    ExpectTexts(*VnErrorType::Instance(), VnError(VnError::NotAvailable), {"\"#N/A\"", "#N/A", "#N/A"});
}

TEST(TypeTexts, ValueFormReadsTheTypesKindAndUnwrapsMixedValues)
{
    const VnValue none;
    struct Case
    {
        const char* what;
        const VnType* type;
        VnValue value;
        ExpectedTexts texts;
    } const cases[] = {
        {"null integer", VnIntegerType::Instance(), none, {"", "empty(integer)", "empty"}},
        {"null text", VnStringType::Instance(), none, {"\"\"", "\"\"", "\"\""}},
        {"mixed holding a real", VnMixedType::Instance(),
         VnValue::AsMixed(VnRealType::CreateValue(VnRealType::Instance(), -kInfinity)),
         {"-?", "-infinity(real)", "-infinity"}},
        // A null mixed value keeps its tag even where tags are left out.
        {"null mixed", VnMixedType::Instance(), none, {"", "empty(mixed)", "empty(mixed)"}},
        {"mixed holding nothing", VnMixedType::Instance(), VnValue(new VnScalarValue<VnValue>(VnMixedType::Instance(), none)),
         {"", "empty(mixed)", "empty(mixed)"}},
        {"logical value written by the mixed type", VnMixedType::Instance(),
         VnLogicalType::CreateValue(VnLogicalType::Instance(), VnLogical::True), {"true", "true", "true"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int options[] = {0, kWords, kWords | kNoTag};
        const char* const texts[] = {c.texts.plain, c.texts.words, c.texts.untagged};
        for (int i = 0; i < 3; ++i) {
            VnTokenlist list(nullptr, nullptr, (options[i] & kWords) != 0);
            list.SetFormatWord(uint32_t(options[i]));
            c.type->ToTokens(list, c.value, VnToken::Space);
            // The first token written carries the caller's layout (one space).
            const QString expected = QString::fromUtf8(texts[i]);
            EXPECT_EQ(list.Text(), expected.isEmpty() ? expected : QLatin1Char(' ') + expected);
        }
    }
}

TEST(TypeTexts, ReferencesAndDefinitions)
{
    const TextsPlaces places;
    const VnPtr<VnType> range(new VnIntegerType(1, 1, 3));
    const VnPtr<VnType> europe = places.list->CreateSubrange(0, 2);
    const VnPtr<VnType> crossing = places.list->CreateSubrange(1, 2);
    const VnPtr<VnType> rome = places.list->CreateSubrange(1, 1);
    ASSERT_EQ(places.list->Levels().size(), 1);
    const VnLevelInListType& continents = *places.list->Levels().first();
    struct Case
    {
        const char* what;
        const VnType* type;
        const char* name;
        const char* definition;
        const char* germanName;
    } const cases[] = {
        {"list", places.list.get(), "Places", "[Europe = [Paris, Rome], Asia = [Tokyo]]", "Orte"},
        {"integer range", range.get(), "1 to 3", "1 to 3", "1 to 3"},
        {"integers", VnIntegerType::Instance(), "integer", "integer", "integer"},
        {"reals", VnRealType::Instance(), "real", "real", "real"},
        {"logicals", VnLogicalType::Instance(), "logical", "logical", "logical"},
        {"texts", VnStringType::Instance(), "text", "text", "text"},
        {"mixed", VnMixedType::Instance(), "mixed", "mixed", "mixed"},
        {"errors", VnErrorType::Instance(), "error", "error", "error"},
        // A run that is exactly a group is referred to by the group.
        {"group subrange", europe.get(), "Europe", "Paris to Rome", "Europa"},
        {"subrange across groups", crossing.get(), "Rome to Tokyo", "Rome to Tokyo", "Rom to Tokio"},
        {"level", &continents, "level(1, Places)", "[Europe, Asia]", "level(1, Orte)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.type, nullptr);
        EXPECT_EQ(c.type->NameText(nullptr, nullptr, kWords), QString::fromUtf8(c.name));
        EXPECT_EQ(c.type->DefinitionText(nullptr, nullptr, kWords), QString::fromUtf8(c.definition));
        EXPECT_EQ(c.type->NameText(nullptr, &German(), kWords), QString::fromUtf8(c.germanName));
    }
    // With words off a run of one element stands for that element.
    EXPECT_EQ(rome->NameText(nullptr, nullptr, 0), QStringLiteral("Rome"));
    EXPECT_EQ(rome->NameText(nullptr, nullptr, kWords), QStringLiteral("Rome to Rome"));
}

TEST(TypeTexts, SubrangesBearingANamedTypeAreNamedWhenNamesArePreferred)
{
    const TextsPlaces places;
    TextsNamed west(QStringLiteral("West"), QStringLiteral("Westen"));
    const VnPtr<VnType> run = places.list->CreateSubrange(0, 2)->WithOwner(&west);
    VnTokenlist preferring(nullptr);
    preferring.SetOption(VnTokenlist::PreferNames, true);
    run->ReferenceTokens(preferring);
    EXPECT_EQ(preferring.Text(), QStringLiteral("West"));
    VnTokenlist plain(nullptr);
    run->ReferenceTokens(plain);
    EXPECT_EQ(plain.Text(), QStringLiteral("Europe"));
}

TEST(TypeTexts, ReportedObjects)
{
    const TextsPlaces places;
    TextsNamed west(QStringLiteral("West"), QStringLiteral("Westen"));
    const auto reported = [](const VnType& type) {
        std::vector<const VnNamedObject*> objects;
        type.VisitNamedObjects([&objects](VnNamedObject* object) { objects.push_back(object); });
        return objects;
    };
    using Objects = std::vector<const VnNamedObject*>;
    EXPECT_EQ(reported(*places.list), Objects{&places.owner});
    EXPECT_EQ(reported(*places.list->CreateSubrange(0, 2)), Objects{&places.owner});
    EXPECT_EQ(reported(*places.list->CreateSubrange(0, 2)->WithOwner(&west)), Objects{&west});
    EXPECT_EQ(reported(*VnLogicalType::Instance()),
              (Objects{VnTokenlist::BuiltInObject(VnTokenlist::FalseToken), VnTokenlist::BuiltInObject(VnTokenlist::TrueToken)}));
    EXPECT_TRUE(reported(*VnIntegerType::Instance()).empty());
    EXPECT_TRUE(reported(*VnMixedType::Instance()).empty());
}
