#pragma once

#include "base/VnPtr.h"
#include "base/VnShared.h"
#include "formats/VnFormatChoices.h"
#include "values/VnValue.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

class VnLocaleInfo;
class VnModel;
class VnType;

// Reads texts of numbers and of points in time into values without knowing their format in
// advance. Texts are cut into tokens; all texts with the same shape (token kinds, separators,
// blanks) share one value format, which guesses the possible formats from all its samples,
// keeps those that read every sample, lets the user choose when several remain and then reads
// each text with the chosen format.
//
// A format is a string read from left to right: a character of code 32 or above is a literal
// that the text must repeat, a character of code 1 to 24 a field (FieldCode), and LiteralCode
// makes the character after it a literal whatever its code.
class VnFormatCollection
{
public:
    // Field codes of format strings.
    enum FieldCode : ushort {
        SignCode = 1,
        ZoneSignCode = 2,
        IntegerCode = 3,
        DecimalsCode = 4,
        YearCode = 5,
        Year4Code = 6,
        MonthNameCode = 7,
        MonthCode = 8,
        Month2Code = 9,
        DayCode = 10,
        Day2Code = 11,
        WeekdayNameCode = 12,
        Weekday1Code = 13,
        DayOfYear3Code = 14,
        Week2Code = 15,
        HourCode = 16,
        Hour2Code = 17,
        MinuteCode = 18,
        Minute2Code = 19,
        SecondCode = 20,
        Second2Code = 21,
        TimeDecimalsCode = 22,
        ZoneHour2Code = 23,
        ZoneMinute2Code = 24,
        // The next character is a literal: how characters of the text below 32 enter a format.
        LiteralCode = 25,
    };

    // What a part of a text can stand for; a part's mask holds bit k for kind k.
    enum FieldKind : int {
        Sign = 0,
        ZoneSign = 1,
        Integer = 2,
        Decimals = 3,
        Year = 4,
        Year4 = 5,
        MonthName = 6,
        Month = 7,
        Month2 = 8,
        Day = 9,
        Day2 = 10,
        WeekdayName = 11,
        Weekday1 = 12,
        DayOfYear3 = 13,
        Week2 = 14,
        Hour = 15,
        Hour2 = 16,
        Minute = 17,
        Minute2 = 18,
        Second = 19,
        Second2 = 20,
        TimeDecimals = 21,
        ZoneHour2 = 22,
        ZoneMinute2 = 23,
        YearMonth = 24,         // yyyymm
        YearMonthDay = 25,      // yyyymmdd
        YearDayOfYear = 26,     // yyyyddd
        WeekWeekday = 27,       // wwd
        HourMinute = 28,        // hhmm
        HourMinuteSecond = 29,  // hhmmss
        ZoneHourMinute = 30,    // hhmm
        Literal = 31,
    };

    static constexpr uint32_t KindBit(int kind) { return 1u << kind; }
    // The code sequence that writes a field kind into a format; "?" for ZoneSign and Literal.
    static QString FieldKindCode(int kind);

    // Word classes of WordClass.
    enum WordClassCode : int {
        UnknownWord = -1,
        DateFunctionWord = 0,
        TimeFunctionWord = 1,
        FirstWeekdayWord = 2,   // Monday; Sunday is 8
        FirstMonthWord = 9,     // January; December is 20
    };

    class ValueFormat;
    class ValueScanner;
    class FormatChoices;

    // locale is not owned. mayAsk lets the user choose among several formats (and switches on
    // number formats); singleEntry settles an ambiguous day/month order by the locale.
    VnFormatCollection(const VnLocaleInfo* locale, bool mayAsk, bool singleEntry);
    ~VnFormatCollection();
    VnFormatCollection(const VnFormatCollection&) = delete;
    VnFormatCollection& operator=(const VnFormatCollection&) = delete;

    const VnLocaleInfo* Locale() const { return mLocale; }
    bool MayAsk() const { return mMayAsk; }
    void SetMayAsk(bool mayAsk) { mMayAsk = mayAsk; }
    bool SingleEntry() const { return mSingleEntry; }
    // The stored value formats by shape key.
    const QMap<QString, VnPtr<ValueFormat>>& Formats() const { return mFormats; }

    // The stored value format of the text's shape, created or grown by the text's sample.
    VnPtr<ValueFormat> ValueFormatFor(VnModel* model, const QString& text, const VnType* type);
    // Whether the text's shape can be read as a date; never asks the user.
    bool IsPointInTime(VnModel* model, const QString& text, const VnType* type);
    // Reads one text on its own (its value format is not stored).
    VnValue ReadValue(VnModel* model, const QString& text, const VnType* type);
    // ReadValue with a temporary collection; a null value when a VnUserException arises.
    static VnValue TryReadValue(VnModel* model, const QString& text, const VnType* type,
                                const VnLocaleInfo* locale, bool mayAsk, bool singleEntry);
    // One value per text, null for texts that could not be read. All texts are added before
    // the first is read, so each shape is determined once over all its texts.
    QVector<VnValue> ReadValues(VnModel* model, const QStringList& texts, const VnType* type);

    // The WordClassCode of a word: a month or weekday name, the name of the date or time
    // function, or UnknownWord.
    int WordClass(VnModel* model, const QString& word) const;

private:
    const VnLocaleInfo* mLocale;
    bool mMayAsk;
    bool mSingleEntry;
    QMap<QString, VnPtr<ValueFormat>> mFormats;
};

// All texts of one shape, the possible field kinds of their parts and the chosen format.
class VnFormatCollection::ValueFormat : public VnShared
{
public:
    enum PartKind : int {
        WordPart = 0,
        DigitPart = 1,
        SeparatorPart = 2,
    };

    // Base units of the point units this machinery reads.
    static constexpr int32_t SecondsBaseUnit = -7;
    static constexpr int32_t MonthsBaseUnit = -2;

    class Part;
    class Sample;
    class Token;
    class PointInTimeScanner;

    struct Range
    {
        int32_t Min;
        int32_t Max;
    };
    struct Statistics
    {
        int32_t Kind;
        Range WordClass;       // 21, -1 for a part that is not a word
        Range Value;           // -1, -1 for a part that is not a digit group
        Range Length;
        Range TrailingBlanks;
    };

    ValueFormat(VnModel* model, VnFormatCollection* owner, const QString& text, const VnType* type);
    ~ValueFormat() override;

    VnFormatCollection* Owner() const { return mOwner; }
    const VnType* Type() const { return mType.get(); }
    int32_t BaseUnit() const { return mBaseUnit; }
    uint8_t PointKind() const { return mPointKind; }
    bool IsEnabled() const { return mEnabled; }
    bool IsDetermined() const { return mDetermined; }
    const QVector<VnPtr<Part>>& Parts() const { return mParts; }
    int PartCount() const { return mParts.size(); }
    const QMap<QString, VnPtr<Sample>>& Samples() const { return mSamples; }
    const QString& Format() const { return mFormat; }
    const QVector<QVector<uint32_t>>& Candidates() const { return mCandidates; }

    // The key that groups texts of one shape (same type, token kinds, separators and blanks).
    QString ShapeKey() const;

    void Initialise(VnModel* model, const QString& text);
    void AddSample(const Sample& sample);
    void MergeSamples(const ValueFormat& other);

    void AllowKind(int partIndex, int kind);
    void ClearDigitKinds();
    // The masks of the digit parts, in part order.
    QVector<uint32_t> DigitKinds() const;
    void RecordCandidate();
    void ApplyCandidate(const QVector<uint32_t>& candidate);
    void ClearCandidates() { mCandidates.clear(); }

    bool HasDateCandidate(VnModel* model);

    // Chooses the format over all samples (asking the user when the collection may and
    // several fit).
    void Determine(VnModel* model);
    // The formats the current part masks allow, in kind order part by part.
    QStringList EnumerateFormats() const;

    VnValue ReadValue(VnModel* model, const QString& text);
    double ReadReal(VnModel* model, const QString& text);

    // Reading under a given format.
    double RealFromText(VnModel* model, const QString& text, const QString& format) const;
    double MonthsFromText(VnModel* model, const QString& text, const QString& format) const;
    VnValue ValueOf(VnModel* model, const QString& text, const QString& format) const;
    QString PreviewText(VnModel* model, const QString& text, const QString& format) const;

    // Statistics of a part over all samples.
    Range WordClassRange(int partIndex) const;
    Range DigitValueRange(int partIndex) const;
    Range LengthRange(int partIndex) const;
    Range TrailingBlankRange(int partIndex) const;
    Statistics PartStatistics(int partIndex) const;

    // Texts of a part taken from the first sample.
    QString PartText(int partIndex, bool withBlanks) const;
    QString TrailingText(int partIndex) const;

    // Whether the type is one this machinery reads points in time into.
    bool IsPointInTimeType() const;

private:
    const Sample& FirstSample() const;
    bool IsYearlyType() const;
    // The least and greatest of read(token of the part) over all samples.
    template <class Read>
    Range RangeOverSamples(int partIndex, Read read) const;

    VnFormatCollection* mOwner;
    VnConstPtr<VnType> mType;
    int32_t mBaseUnit = -1;
    uint8_t mPointKind = 0;
    bool mEnabled = false;
    bool mDetermined = false;
    QVector<VnPtr<Part>> mParts;
    QMap<QString, VnPtr<Sample>> mSamples;
    QString mFormat;
    QVector<QVector<uint32_t>> mCandidates;

    friend class Sample;
    friend class FormatChoices;
};

// One token position shared by all samples of a value format.
class VnFormatCollection::ValueFormat::Part : public VnShared
{
public:
    Part(ValueFormat* owner, int32_t index, int32_t kind) : mOwner(owner), mIndex(index), mKind(kind) {}

    ValueFormat* Owner() const { return mOwner; }
    int32_t Index() const { return mIndex; }
    int32_t Kind() const { return mKind; }
    uint32_t Mask() const { return mMask; }
    void SetMask(uint32_t mask) { mMask = mask; }

private:
    ValueFormat* mOwner;
    int32_t mIndex;
    int32_t mKind;
    uint32_t mMask = 0;
};

// One token of a sample. value: a digit group's decimal value (long runs stop at the largest
// ordinary 32-bit value, 2147483645), a word's word class, -1 for a separator.
class VnFormatCollection::ValueFormat::Token : public VnShared
{
public:
    Token(Sample* owner, Part* part, int32_t start, int32_t length, int32_t trailingBlanks, int32_t value)
        : mOwner(owner), mPart(part), mStart(start), mLength(length), mTrailingBlanks(trailingBlanks), mValue(value)
    {
    }

    Sample* Owner() const { return mOwner; }
    Part* OwnerPart() const { return mPart.get(); }
    int32_t Start() const { return mStart; }
    int32_t Length() const { return mLength; }
    int32_t TrailingBlanks() const { return mTrailingBlanks; }
    int32_t Value() const { return mValue; }

private:
    Sample* mOwner;
    VnPtr<Part> mPart;
    int32_t mStart;
    int32_t mLength;
    int32_t mTrailingBlanks;
    int32_t mValue;
};

// One trimmed text of a value format with its tokens, one per part.
class VnFormatCollection::ValueFormat::Sample : public VnShared
{
public:
    // Splits the text into tokens; builds the parts when the value format has none yet.
    Sample(VnModel* model, ValueFormat* owner, const QString& text);
    // A copy of another sample whose tokens point at owner's parts.
    Sample(ValueFormat* owner, const Sample& other);

    ValueFormat* Owner() const { return mOwner; }
    const QString& Text() const { return mText; }
    const QVector<VnPtr<Token>>& Tokens() const { return mTokens; }
    QString TokenText(int index, bool withBlanks) const;
    QString TrailingText(int index) const;

private:
    void Split(VnModel* model);
    void AddToken(int32_t kind, int32_t start, int32_t length, int32_t trailingBlanks, int32_t value);

    ValueFormat* mOwner;
    QString mText;
    QVector<VnPtr<Token>> mTokens;
};

// Decides which field kinds the parts of a value format can stand for and records candidates.
class VnFormatCollection::ValueFormat::PointInTimeScanner
{
public:
    explicit PointInTimeScanner(ValueFormat& valueFormat);

    void Run();

    void LookForMonthName();
    void TryIso8601();
    void IsoDate();
    void IsoTime(int firstPart);
    void TimeLayouts();
    void AssignTimeKinds(int count);
    void NumericDate();
    void MonthNameDate();
    void NumberFormat();

private:
    enum Role : int { YearRole = 1, MonthRole = 2, DayRole = 4 };
    static constexpr int NoLayout = 10;

    // A digit group (or the month word) with its statistics over all samples.
    struct Group
    {
        int Part;
        Range Value;
        Range Length;
        bool FixedLength(int length) const { return Length.Min == length && Length.Max == length; }
        bool IsConstant() const { return Value.Min == Value.Max; }
    };

    Group GroupOfPart(int part) const;
    Group GroupAt(int dateGroup) const;
    // The roles a group can take; first: the group is the first date group.
    int RoleOf(const Group& group, bool first) const;
    // The index of the single sign separator, -1 when there is none or several.
    int SingleSign() const;
    bool MinusPrecedes(int part) const;
    static bool CanTakeDistinctRoles(const int* roles, int count);
    bool LayoutFor(int count) const { return count >= 1 && count <= 4 && mTimeLayouts[count - 1] != NoLayout; }
    void Allow(int part, int kind);
    void FixTimeSplit(int timeGroups);
    void SingleGroupRule();
    void SingleGroupDate();
    void TwoGroupRules();
    void TwoGroupDecide();
    void ThreeGroupRules();
    void ThreeGroupOrder();
    void MonthNameSingle(int f);
    void MonthNameDecision(int count, int f, int g);

    ValueFormat& mValueFormat;
    int32_t mPartCount;
    int32_t mDateEnd;
    QVector<int32_t> mDateGroups;
    int32_t mDateGroupCount = 0;
    int32_t mDateFunctionWord = -1;
    int32_t mTimeFunctionWord = -1;
    int32_t mWeekdayWord = -1;
    int32_t mMonthWord = -1;
    bool mSignAllowed = true;
    int32_t mPlusSeparator = -1;
    int32_t mMinusSeparator = -1;
    bool mIsoPossible = true;
    int32_t mTWord = -1;
    int32_t mWWord = -1;
    int32_t mZWord = -1;
    QChar mTimeSeparator = QLatin1Char(' ');
    int32_t mTimeLayouts[4] = {NoLayout, NoLayout, NoLayout, NoLayout};
};

// Reads one text under one format into its fields.
class VnFormatCollection::ValueScanner
{
public:
    ValueScanner(VnModel* model, const VnFormatCollection* collection, const QString& text, const QString& format);

    void Scan();
    // The fields as a point in time in seconds since 2000-01-01 00:00.
    double PointInTime() const;

    bool Negative() const { return mNegative; }
    bool ZoneNegative() const { return mZoneNegative; }
    int32_t IntegerPart() const { return mIntegerPart; }  // -1: the text held no number
    double Fraction() const { return mFraction; }
    int32_t YearField() const { return mYear; }
    int32_t MonthField() const { return mMonth; }
    int32_t DayField() const { return mDay; }
    int32_t WeekdayField() const { return mWeekday; }
    int32_t DayOfYearField() const { return mDayOfYear; }
    int32_t WeekField() const { return mWeek; }
    int32_t HourField() const { return mHour; }
    int32_t MinuteField() const { return mMinute; }
    int32_t SecondField() const { return mSecond; }
    double TimeFraction() const { return mTimeFraction; }
    int32_t ZoneHours() const { return mZoneHours; }
    int32_t ZoneMinutes() const { return mZoneMinutes; }

private:
    QChar Current() const { return mPosition < mLength ? mText.at(mPosition) : QChar(); }
    void Advance()
    {
        if (mPosition < mLength)
            ++mPosition;
    }
    void ReadDigits(int32_t& field, int count);
    void ReadFraction(double& field);
    void ReadMonthName(int32_t& field);
    void ReadWeekdayName(int32_t& field);
    QString ReadWord();

    const VnFormatCollection* mCollection;
    VnModel* mModel;
    QString mFormat;
    QString mText;
    int32_t mPosition = 0;
    int32_t mLength = 0;
    bool mNegative = false;
    bool mZoneNegative = false;
    int32_t mIntegerPart = -1;
    double mFraction = 0.0;
    int32_t mYear = -1;
    int32_t mMonth = -1;
    int32_t mDay = 1;
    int32_t mWeekday = -1;
    int32_t mDayOfYear = -1;
    int32_t mWeek = -1;
    int32_t mHour = 0;
    int32_t mMinute = -1;
    int32_t mSecond = -1;
    double mTimeFraction = 0.0;
    int32_t mZoneHours = 0;
    int32_t mZoneMinutes = 0;
};

// The formats offered for one value format, built and used during one Determine.
class VnFormatCollection::FormatChoices : public VnFormatChoices
{
public:
    FormatChoices(ValueFormat& valueFormat, VnModel* model);
    ~FormatChoices();

    int Count() const override { return mFormats.size(); }
    const QStringList& Samples() const override { return mSamples; }
    QStringList Previews(int index) const override;
    QString Description(int index) const override;

    const QStringList& Formats() const { return mFormats; }

private:
    VnModel* mModel;
    ValueFormat* mValueFormat;
    QStringList mSamples;
    QStringList mFormats;
};
