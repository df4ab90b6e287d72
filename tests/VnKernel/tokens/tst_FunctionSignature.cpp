#include "tokens/VnFunctionSignature.h"

#include <gtest/gtest.h>

namespace function_signature_tests {

TEST(SignatureVocabulary, WordsByCode)
{
    const struct {
        int code;
        const char* word;
    } cases[] = {
        {0, ""},          {1, ""},           {-3, ""},          {198, ""},  {2, "0"},
        {7, "+inf"},      {11, "\"en\""},    {12, "\"\""},      {28, "x"},  {53, "e#"},
        {121, "per"},     {161, "dim#"},     {197, "leaving"},  {37, "min"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SignatureWord(nullptr, c.code), QString::fromUtf8(c.word)) << c.code;
}

TEST(SignatureVocabulary, TypeTexts)
{
    const struct {
        int valueKind;
        int shape;
        const char* text;
    } cases[] = {
        {40, 0, "obj"},   {0, 13, "array:val"}, {99, 14, "obj"},      {99, 99, ""},
        {2, 0, "unit"},   {36, 1, "vector:log"}, {-1, 0, ""},         {42, 21, "motion_path_row:%/time"},
    };
    for (const auto& c : cases)
        EXPECT_EQ((VnSignatureType{c.valueKind, c.shape}.Text()), QString::fromUtf8(c.text))
            << c.valueKind << "/" << c.shape;
}

TEST(SignatureVocabulary, ParameterTexts)
{
    const auto parameter = [](int name, int valueKind, int defaultCode, const char* nameText = "",
                              const char* defaultText = "") {
        VnSignatureParameter p;
        p.nameCode = name;
        p.type = {valueKind, 0};
        p.defaultCode = defaultCode;
        p.nameText = QString::fromUtf8(nameText);
        p.defaultText = QString::fromUtf8(defaultText);
        return p;
    };
    const struct {
        VnSignatureParameter parameter;
        int repetition;
        bool withType;
        const char* text;
    } cases[] = {
        {parameter(31, 33, 0), 0, true, "b:num"},
        {parameter(39, 1, 37), 0, true, "left:@unit=min"},
        {parameter(154, 0, 1), 0, true, "whenfalse:val:opt"},
        {parameter(154, 0, 1), 0, false, "whenfalse"},
        {parameter(53, 2, 0), 2, false, "e3"},
        {parameter(161, 2, 0), 0, false, "dim1"},
        // A stated default text wins over ":opt"; a name text over the code.
        {parameter(28, 0, 1, "", "7"), 0, true, "x:val=7"},
        {parameter(28, 0, 0, "rate#"), 4, true, "rate5:val"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.parameter.Text(nullptr, c.repetition, c.withType), QString::fromUtf8(c.text)) << c.text;
}

}  // namespace function_signature_tests
