#include "tokens/VnFunctionSignature.h"

#include <QCoreApplication>

#include <array>

namespace {

// A word of the signature vocabulary; translated in the context "QObject".
struct SignatureText {
    const char* text;
    const char* disambiguation;
};

struct SignatureWordEntry {
    enum Translation : int {
        Plain = 0,       // shown as written
        Translated = 1,  // translated
        Numbered = 2,    // translated, then the "#" of a repeated parameter appended
    };
    int code;
    const char* text;
    const char* disambiguation;
    int translation;
};

constexpr int FirstWordCode = 2;
constexpr int LastWordCode = 197;

const std::array<SignatureWordEntry, LastWordCode - FirstWordCode + 1>& SignatureWords()
{
    static const std::array<SignatureWordEntry, LastWordCode - FirstWordCode + 1> words = {{
        {2, "0", nullptr, SignatureWordEntry::Plain},
        {3, "1", nullptr, SignatureWordEntry::Plain},
        {4, "3", nullptr, SignatureWordEntry::Plain},
        {5, "10", nullptr, SignatureWordEntry::Plain},
        {6, "*", nullptr, SignatureWordEntry::Plain},
        {7, "+inf", "plus infinity", SignatureWordEntry::Translated},
        {8, "-inf", "minus infinity", SignatureWordEntry::Translated},
        {9, "unit(x)", nullptr, SignatureWordEntry::Translated},
        {10, "January", nullptr, SignatureWordEntry::Translated},
        {11, "\"en\"", nullptr, SignatureWordEntry::Plain},
        {12, "\"\"", nullptr, SignatureWordEntry::Translated},
        {13, "first(list)", nullptr, SignatureWordEntry::Translated},
        {14, "first(x)", nullptr, SignatureWordEntry::Translated},
        {15, "last(x)", nullptr, SignatureWordEntry::Translated},
        {16, "1*unit(mean)", nullptr, SignatureWordEntry::Translated},
        {17, "10%", nullptr, SignatureWordEntry::Plain},
        {18, "count(n)", nullptr, SignatureWordEntry::Translated},
        {19, "count(n)-leq", nullptr, SignatureWordEntry::Translated},
        {20, "stdev(samples)", nullptr, SignatureWordEntry::Translated},
        {21, "Monday", nullptr, SignatureWordEntry::Translated},
        {22, "stoptime", nullptr, SignatureWordEntry::Translated},
        {23, "empty", nullptr, SignatureWordEntry::Translated},
        {24, "error", nullptr, SignatureWordEntry::Translated},
        {25, "US 360", nullptr, SignatureWordEntry::Translated},
        {26, "false", nullptr, SignatureWordEntry::Translated},
        {27, "true", nullptr, SignatureWordEntry::Translated},
        {28, "x", nullptr, SignatureWordEntry::Plain},
        {29, "y", nullptr, SignatureWordEntry::Plain},
        {30, "a", nullptr, SignatureWordEntry::Plain},
        {31, "b", nullptr, SignatureWordEntry::Plain},
        {32, "expression", nullptr, SignatureWordEntry::Translated},
        {33, "t", nullptr, SignatureWordEntry::Plain},
        {34, "u", nullptr, SignatureWordEntry::Plain},
        {35, "m", nullptr, SignatureWordEntry::Plain},
        {36, "v", nullptr, SignatureWordEntry::Plain},
        {37, "min", nullptr, SignatureWordEntry::Translated},
        {38, "max", nullptr, SignatureWordEntry::Translated},
        {39, "left", nullptr, SignatureWordEntry::Translated},
        {40, "right", nullptr, SignatureWordEntry::Translated},
        {41, "fv", nullptr, SignatureWordEntry::Translated},
        {42, "pv", nullptr, SignatureWordEntry::Translated},
        {43, "priority", nullptr, SignatureWordEntry::Translated},
        {44, "profile", nullptr, SignatureWordEntry::Translated},
        {45, "pmt", nullptr, SignatureWordEntry::Translated},
        {46, "rate", nullptr, SignatureWordEntry::Translated},
        {47, "nper", nullptr, SignatureWordEntry::Translated},
        {48, "frac", nullptr, SignatureWordEntry::Translated},
        {49, "scale", nullptr, SignatureWordEntry::Translated},
        {50, "offset", nullptr, SignatureWordEntry::Translated},
        {51, "stdev", nullptr, SignatureWordEntry::Translated},
        {52, "span", nullptr, SignatureWordEntry::Translated},
        {53, "e#", nullptr, SignatureWordEntry::Plain},
        {54, "first", nullptr, SignatureWordEntry::Translated},
        {55, "from", nullptr, SignatureWordEntry::Translated},
        {56, "to", nullptr, SignatureWordEntry::Translated},
        {57, "top", nullptr, SignatureWordEntry::Translated},
        {58, "ascending", nullptr, SignatureWordEntry::Translated},
        {59, "basis", nullptr, SignatureWordEntry::Translated},
        {60, "sample", nullptr, SignatureWordEntry::Translated},
        {61, "actual", nullptr, SignatureWordEntry::Translated},
        {62, "a#", nullptr, SignatureWordEntry::Translated},
        {63, "angle", nullptr, SignatureWordEntry::Translated},
        {64, "atstart", nullptr, SignatureWordEntry::Translated},
        {65, "base", nullptr, SignatureWordEntry::Translated},
        {66, "bins", nullptr, SignatureWordEntry::Translated},
        {67, "c", nullptr, SignatureWordEntry::Translated},
        {68, "capacity", nullptr, SignatureWordEntry::Translated},
        {69, "coeff", nullptr, SignatureWordEntry::Translated},
        {70, "cond", nullptr, SignatureWordEntry::Translated},
        {71, "count", nullptr, SignatureWordEntry::Translated},
        {72, "cost", nullptr, SignatureWordEntry::Translated},
        {73, "current scenario", nullptr, SignatureWordEntry::Translated},
        {74, "day", nullptr, SignatureWordEntry::Translated},
        {75, "days", nullptr, SignatureWordEntry::Translated},
        {76, "decimals", "number of decimals", SignatureWordEntry::Translated},
        {77, "decision", nullptr, SignatureWordEntry::Translated},
        {78, "desired output", nullptr, SignatureWordEntry::Translated},
        {79, "df", "degrees of freedom", SignatureWordEntry::Translated},
        {80, "df1", nullptr, SignatureWordEntry::Translated},
        {81, "df2", nullptr, SignatureWordEntry::Translated},
        {82, "digits", nullptr, SignatureWordEntry::Translated},
        {83, "discrete", nullptr, SignatureWordEntry::Translated},
        {84, "duration", nullptr, SignatureWordEntry::Translated},
        {85, "endper", nullptr, SignatureWordEntry::Translated},
        {86, "except", nullptr, SignatureWordEntry::Translated},
        {87, "expected", nullptr, SignatureWordEntry::Translated},
        {88, "failures", nullptr, SignatureWordEntry::Translated},
        {89, "fmt", nullptr, SignatureWordEntry::Translated},
        {90, "geq", nullptr, SignatureWordEntry::Translated},
        {91, "granularity", nullptr, SignatureWordEntry::Translated},
        {92, "guess", nullptr, SignatureWordEntry::Translated},
        {93, "height", nullptr, SignatureWordEntry::Translated},
        {94, "holidays", nullptr, SignatureWordEntry::Translated},
        {95, "hour", nullptr, SignatureWordEntry::Translated},
        {96, "i", nullptr, SignatureWordEntry::Plain},
        {97, "infinity", nullptr, SignatureWordEntry::Plain},
        {98, "instance", nullptr, SignatureWordEntry::Translated},
        {99, "init", nullptr, SignatureWordEntry::Translated},
        {100, "input", nullptr, SignatureWordEntry::Translated},
        {101, "interval", nullptr, SignatureWordEntry::Translated},
        {102, "k", nullptr, SignatureWordEntry::Plain},
        {103, "kind", nullptr, SignatureWordEntry::Translated},
        {104, "lang", nullptr, SignatureWordEntry::Translated},
        {105, "len", nullptr, SignatureWordEntry::Translated},
        {106, "leak", nullptr, SignatureWordEntry::Translated},
        {107, "leq", nullptr, SignatureWordEntry::Translated},
        {108, "linas", "linear asymptotes", SignatureWordEntry::Translated},
        {109, "lowerbound", nullptr, SignatureWordEntry::Translated},
        {110, "mean", nullptr, SignatureWordEntry::Translated},
        {111, "minute", nullptr, SignatureWordEntry::Translated},
        {112, "month", nullptr, SignatureWordEntry::Translated},
        {113, "months", nullptr, SignatureWordEntry::Translated},
        {114, "n", nullptr, SignatureWordEntry::Plain},
        {115, "new", nullptr, SignatureWordEntry::Translated},
        {116, "old", nullptr, SignatureWordEntry::Translated},
        {117, "ordering", nullptr, SignatureWordEntry::Translated},
        {118, "order", nullptr, SignatureWordEntry::Translated},
        {119, "p", nullptr, SignatureWordEntry::Plain},
        {120, "pattern", nullptr, SignatureWordEntry::Translated},
        {121, "per", "period", SignatureWordEntry::Translated},
        {122, "plural", nullptr, SignatureWordEntry::Translated},
        {123, "quote", nullptr, SignatureWordEntry::Translated},
        {124, "path", nullptr, SignatureWordEntry::Translated},
        {125, "scope", nullptr, SignatureWordEntry::Translated},
        {126, "pmts", nullptr, SignatureWordEntry::Translated},
        {127, "policy", nullptr, SignatureWordEntry::Translated},
        {128, "pos", nullptr, SignatureWordEntry::Translated},
        {129, "q", nullptr, SignatureWordEntry::Plain},
        {130, "quantity", nullptr, SignatureWordEntry::Plain},
        {131, "queue", nullptr, SignatureWordEntry::Translated},
        {132, "replacement", nullptr, SignatureWordEntry::Translated},
        {133, "request", nullptr, SignatureWordEntry::Translated},
        {134, "second", nullptr, SignatureWordEntry::Translated},
        {135, "shape", nullptr, SignatureWordEntry::Translated},
        {136, "short", nullptr, SignatureWordEntry::Translated},
        {137, "slope", nullptr, SignatureWordEntry::Translated},
        {138, "start", nullptr, SignatureWordEntry::Translated},
        {139, "startper", nullptr, SignatureWordEntry::Translated},
        {140, "stock", nullptr, SignatureWordEntry::Translated},
        {141, "stop", nullptr, SignatureWordEntry::Translated},
        {142, "substr", nullptr, SignatureWordEntry::Translated},
        {143, "successes", nullptr, SignatureWordEntry::Translated},
        {144, "successprob", nullptr, SignatureWordEntry::Translated},
        {145, "sum", nullptr, SignatureWordEntry::Translated},
        {146, "time", nullptr, SignatureWordEntry::Translated},
        {147, "time_into_future", nullptr, SignatureWordEntry::Translated},
        {148, "time_to_adjust_referece", nullptr, SignatureWordEntry::Translated},
        {149, "time_to_perceive_input", nullptr, SignatureWordEntry::Translated},
        {150, "time_to_perceive_output", nullptr, SignatureWordEntry::Translated},
        {151, "tails", nullptr, SignatureWordEntry::Translated},
        {152, "trials", nullptr, SignatureWordEntry::Translated},
        {153, "whenerror", nullptr, SignatureWordEntry::Translated},
        {154, "whenfalse", nullptr, SignatureWordEntry::Translated},
        {155, "whentrue", nullptr, SignatureWordEntry::Translated},
        {156, "historical_value", nullptr, SignatureWordEntry::Translated},
        {157, "future_value", nullptr, SignatureWordEntry::Translated},
        {158, "xv", nullptr, SignatureWordEntry::Translated},
        {159, "yv", nullptr, SignatureWordEntry::Translated},
        {160, "year", nullptr, SignatureWordEntry::Translated},
        {161, "dim", nullptr, SignatureWordEntry::Numbered},
        {162, "span_of_control", nullptr, SignatureWordEntry::Translated},
        {163, "workers", nullptr, SignatureWordEntry::Translated},
        {164, "threshold", nullptr, SignatureWordEntry::Translated},
        {165, "inner", nullptr, SignatureWordEntry::Translated},
        {166, "outer", nullptr, SignatureWordEntry::Translated},
        {167, "chain", nullptr, SignatureWordEntry::Translated},
        {168, "sub_fun", nullptr, SignatureWordEntry::Translated},
        {169, "demand", nullptr, SignatureWordEntry::Translated},
        {170, "job_substitution", nullptr, SignatureWordEntry::Translated},
        {171, "age_profile_hiring", nullptr, SignatureWordEntry::Translated},
        {172, "age_related_leaving", nullptr, SignatureWordEntry::Translated},
        {173, "tenure_related_leaving", nullptr, SignatureWordEntry::Translated},
        {174, "job_contract", nullptr, SignatureWordEntry::Translated},
        {175, "job_location", nullptr, SignatureWordEntry::Translated},
        {176, "new_employee_capacity", nullptr, SignatureWordEntry::Translated},
        {177, "guiding_included", nullptr, SignatureWordEntry::Translated},
        {178, "guiding_limit", nullptr, SignatureWordEntry::Translated},
        {179, "retention_ratio", nullptr, SignatureWordEntry::Translated},
        {180, "motion_rate", nullptr, SignatureWordEntry::Translated},
        {181, "source_job", nullptr, SignatureWordEntry::Translated},
        {182, "target_job", nullptr, SignatureWordEntry::Translated},
        {183, "motion_time", nullptr, SignatureWordEntry::Translated},
        {184, "motion_capacity", nullptr, SignatureWordEntry::Translated},
        {185, "guiding_source", nullptr, SignatureWordEntry::Translated},
        {186, "guiding_target", nullptr, SignatureWordEntry::Translated},
        {187, "guide_job", nullptr, SignatureWordEntry::Translated},
        {188, "guiding_need", nullptr, SignatureWordEntry::Translated},
        {189, "contract", nullptr, SignatureWordEntry::Translated},
        {190, "job", nullptr, SignatureWordEntry::Translated},
        {191, "prev_job", nullptr, SignatureWordEntry::Translated},
        {192, "born", nullptr, SignatureWordEntry::Translated},
        {193, "joining", nullptr, SignatureWordEntry::Translated},
        {194, "capacity", nullptr, SignatureWordEntry::Translated},
        {195, "prev_capacity", nullptr, SignatureWordEntry::Translated},
        {196, "moving", nullptr, SignatureWordEntry::Translated},
        {197, "leaving", nullptr, SignatureWordEntry::Translated},
    }};
    return words;
}

// Shape codes 0 to 21; 0 (scalar) has no text.
const std::array<SignatureText, 22>& ShapeTexts()
{
    static const std::array<SignatureText, 22> shapes = {{
        {"", nullptr},
        {"vector", nullptr},
        {"vector(m)", nullptr},
        {"vector(n)", nullptr},
        {"vector(m+1)", nullptr},
        {"matrix", nullptr},
        {"matrix(m,m)", nullptr},
        {"matrix(m,n)", nullptr},
        {"matrix(n,m)", nullptr},
        {"matrix(n,n)", nullptr},
        {"matrix(n,p)", nullptr},
        {"matrix(m,p)", nullptr},
        {"matrix(m,1)", nullptr},
        {"array", nullptr},
        {"obj", "object"},
        {"time_clusters", nullptr},
        {"job_list", nullptr},
        {"contract_list", nullptr},
        {"horizon", nullptr},
        {"guiding_row", nullptr},
        {"individ_row", nullptr},
        {"motion_path_row", nullptr},
    }};
    return shapes;
}

// Value-kind codes 0 to 42.
const std::array<SignatureText, 43>& ValueKindTexts()
{
    static const std::array<SignatureText, 43> kinds = {{
        {"val", "value"},
        {"@unit", "point value"},
        {"unit", "normal value"},
        {"unit^2", nullptr},
        {"unit^-1", nullptr},
        {"prob", "probability"},
        {"probdens", "probability density"},
        {"%", "probability mass"},
        {"%", "percent"},
        {"%/period", "periodic rate"},
        {"unit", nullptr},
        {"unit(m)", nullptr},
        {"unit(v)", nullptr},
        {"unit(yv)", nullptr},
        {"unit(x)", nullptr},
        {"unit(a)^b", nullptr},
        {"normunit", "normal unit"},
        {"ptunit", "point unit"},
        {"@time", "point in time unit"},
        {"time", "time span unit"},
        {"unit/time", nullptr},
        {"currency", nullptr},
        {"@second", nullptr},
        {"@month", nullptr},
        {"second", nullptr},
        {"amount", "amount of money"},
        {"type", nullptr},
        {"var", "variable"},
        {"rad", "radians"},
        {"deg", "degrees angle"},
        {"gon", "grad angle"},
        {"real", "real number"},
        {"int", "integer number"},
        {"num", "number, i.e., integer or real"},
        {"list", "list value"},
        {"text", "text value"},
        {"log", "logical value"},
        {"mix", "mixed value"},
        {"err", "error value"},
        {"dim(x)", nullptr},
        {"obj", nullptr},
        {"FTE", nullptr},
        {"%/time", nullptr},
    }};
    return kinds;
}

template <size_t N>
QString SignatureTextAt(const std::array<SignatureText, N>& table, int32_t code)
{
    if (code < 0 || code >= static_cast<int32_t>(N) || !*table[static_cast<size_t>(code)].text)
        return QString();
    const SignatureText& entry = table[static_cast<size_t>(code)];
    return QCoreApplication::translate("QObject", entry.text, entry.disambiguation);
}

}  // namespace

QString SignatureWord(const VnModel* /*model*/, int32_t code)
{
    if (code < FirstWordCode || code > LastWordCode)
        return QString();
    const SignatureWordEntry& word = SignatureWords()[static_cast<size_t>(code - FirstWordCode)];
    switch (word.translation) {
    case SignatureWordEntry::Plain:
        return QString::fromUtf8(word.text);
    case SignatureWordEntry::Numbered:
        return QCoreApplication::translate("QObject", word.text) + QLatin1Char('#');
    default:
        return QCoreApplication::translate("QObject", word.text, word.disambiguation);
    }
}

QString VnSignatureType::Text() const
{
    const QString shapeText = SignatureTextAt(ShapeTexts(), shape);
    const QString kindText = SignatureTextAt(ValueKindTexts(), valueKind);
    if (!shapeText.isEmpty() && !kindText.isEmpty())
        return QStringLiteral("%1:%2").arg(shapeText, kindText);
    return shapeText.isEmpty() ? kindText : shapeText;
}

QString VnSignatureParameter::Text(const VnModel* model, int repetition, bool withType) const
{
    QString text = nameText.isEmpty() ? SignatureWord(model, nameCode) : nameText;
    const int mark = text.indexOf(QLatin1Char('#'));
    if (mark >= 0)
        text.replace(mark, 1, QString::number(repetition + 1));
    if (!withType)
        return text;
    text += QLatin1Char(':') + type.Text();
    if (defaultCode != 0) {
        if (!defaultText.isEmpty())
            text += QLatin1Char('=') + defaultText;
        else if (defaultCode == 1)
            text += QLatin1Char(':') + QCoreApplication::translate("QObject", "opt");
        else
            text += QLatin1Char('=') + SignatureWord(model, defaultCode);
    }
    return text;
}
