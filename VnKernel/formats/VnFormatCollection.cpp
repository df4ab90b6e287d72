#include "formats/VnFormatCollection.h"

#include "base/VnException.h"
#include "formats/VnLocaleInfo.h"
#include "formats/VnModelOwner.h"
#include "model/VnModel.h"
#include "types/VnMixedType.h"
#include "types/VnRealType.h"
#include "types/VnType.h"
#include "units/VnUnit.h"
#include "values/VnCalendarMath.h"
#include "values/VnCode32.h"

#include <QObject>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

const char* const kSpecialValueFormatSourceFile = "VnKernel/VnSpecialValueFormat";

using ValueFormat = VnFormatCollection::ValueFormat;

constexpr uint32_t Bit(int kind)
{
    return VnFormatCollection::KindBit(kind);
}

// Saturating step of a decimal digit run: long runs stop at the largest ordinary 32-bit code
// instead of overflowing, so they never read as a special code either.
int32_t AppendDigit(int32_t value, int digit)
{
    constexpr int64_t Limit = VnCode32::MaxNormal;
    const int64_t next = int64_t(value) * 10 + digit;
    return next > Limit ? int32_t(Limit) : int32_t(next);
}


// The unit of a type; VnUnit::One when the type has none.
VnConstPtr<VnUnit> UnitOfType(const VnType* type)
{
    VnConstPtr<VnUnit> unit = type ? type->Unit() : VnConstPtr<VnUnit>();
    return unit ? unit : VnConstPtr<VnUnit>(VnUnit::One());
}

// The identifier of the single base-unit term of a unit, -1 when it has not exactly one.
int32_t SingleBaseUnit(const VnUnit& unit)
{
    if (unit.Terms().size() != 1 || !unit.Terms().front().Base)
        return -1;
    return unit.Terms().front().Base->Identifier();
}

// The text a preview shows for a value read by a value format: points in time as dates with
// their time of day, month counts as year and month, numbers in full.
QString PreviewOf(const VnValue& read)
{
    const VnValue value = VnValue::Unwrapped(read);
    if (!value)
        return QString();
    const double x = VnValue::ToReal(value);
    if (VnReal::IsEmpty(x))
        return QString();
    if (std::isnan(x))
        return QStringLiteral("?");
    const VnConstPtr<VnUnit> unit = UnitOfType(value->Type());
    const int32_t base = SingleBaseUnit(*unit);
    // Values read by a value format hold their points in base units.
    if (unit->IsPointUnit() && std::isfinite(x)) {
        if (base == ValueFormat::SecondsBaseUnit) {
            const QDate date = VnCalendarMath::DateFromTime(x);
            const double time = VnCalendarMath::SecondsOfDay(x);
            QString text = date.toString(Qt::ISODate);
            if (time != 0.0) {
                const QTime clock = QTime(0, 0).addMSecs(int(std::lround(time * 1000.0)));
                text += QLatin1Char(' ') + clock.toString(clock.msec() ? QStringLiteral("HH:mm:ss.zzz")
                                                                       : QStringLiteral("HH:mm:ss"));
            }
            return text;
        }
        if (base == ValueFormat::MonthsBaseUnit) {
            return QStringLiteral("%1-%2")
                .arg(int(VnCalendarMath::YearOfMonthCount(x)))
                .arg(int(VnCalendarMath::MonthOfMonthCount(x)) + 1, 2, 10, QLatin1Char('0'));
        }
    }
    return QString::number(x, 'g', 15);
}

// Text copied into a format or a shape key: each character below 32 is preceded by LiteralCode,
// so it stays a literal and is never taken for a field code or a part marker.
QString FormatLiteralText(const QString& text)
{
    QString literal;
    literal.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 32)
            literal += QChar(ushort(VnFormatCollection::LiteralCode));
        literal += c;
    }
    return literal;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// VnFormatCollection

QString VnFormatCollection::FieldKindCode(int kind)
{
    auto codes = [](std::initializer_list<ushort> list) {
        QString text;
        for (ushort code : list)
            text += QChar(code);
        return text;
    };
    switch (kind) {
    case YearMonth: return codes({Year4Code, Month2Code});
    case YearMonthDay: return codes({Year4Code, Month2Code, Day2Code});
    case YearDayOfYear: return codes({Year4Code, DayOfYear3Code});
    case WeekWeekday: return codes({Week2Code, Weekday1Code});
    case HourMinute: return codes({Hour2Code, Minute2Code});
    case HourMinuteSecond: return codes({Hour2Code, Minute2Code, Second2Code});
    case ZoneHourMinute: return codes({ZoneHour2Code, ZoneMinute2Code});
    default: break;
    }
    if (kind == Sign || (kind >= Integer && kind <= ZoneMinute2))
        return QString(QChar(ushort(kind + 1)));
    return QStringLiteral("?");
}

VnFormatCollection::VnFormatCollection(const VnLocaleInfo* locale, bool mayAsk, bool singleEntry)
    : mLocale(locale), mMayAsk(mayAsk), mSingleEntry(singleEntry)
{
}

VnFormatCollection::~VnFormatCollection() = default;

VnPtr<VnFormatCollection::ValueFormat> VnFormatCollection::ValueFormatFor(VnModel* model, const QString& text,
                                                                          const VnType* type)
{
    VnPtr<ValueFormat> format(new ValueFormat(model, this, text, type));
    const QString key = format->ShapeKey();
    const auto stored = mFormats.constFind(key);
    if (stored == mFormats.constEnd()) {
        mFormats.insert(key, format);
        return format;
    }
    stored.value()->MergeSamples(*format);
    return stored.value();
}

bool VnFormatCollection::IsPointInTime(VnModel* model, const QString& text, const VnType* type)
{
    struct AskingOff
    {
        VnFormatCollection& collection;
        bool mayAsk;
        ~AskingOff() { collection.mMayAsk = mayAsk; }
    } restore{*this, mMayAsk};
    mMayAsk = false;
    return ValueFormatFor(model, text, type)->HasDateCandidate(model);
}

VnValue VnFormatCollection::ReadValue(VnModel* model, const QString& text, const VnType* type)
{
    VnPtr<ValueFormat> format(new ValueFormat(model, this, text, type));
    format->Determine(model);
    return format->ReadValue(model, text);
}

VnValue VnFormatCollection::TryReadValue(VnModel* model, const QString& text, const VnType* type,
                                         const VnLocaleInfo* locale, bool mayAsk, bool singleEntry)
{
    VnFormatCollection collection(locale, mayAsk, singleEntry);
    try {
        return collection.ReadValue(model, text, type);
    } catch (const VnUserException&) {
        return VnValue();
    }
}

QVector<VnValue> VnFormatCollection::ReadValues(VnModel* model, const QStringList& texts, const VnType* type)
{
    const int count = texts.size();
    QVector<VnPtr<ValueFormat>> formats(count);
    for (int i = count - 1; i >= 0; --i) {
        try {
            formats[i] = ValueFormatFor(model, texts.at(i), type);
        } catch (const VnException&) {
        }
    }
    QVector<VnValue> values(count);
    for (int i = count - 1; i >= 0; --i) {
        if (!formats.at(i))
            continue;
        try {
            values[i] = formats.at(i)->ReadValue(model, texts.at(i));
        } catch (const VnException&) {
        }
    }
    return values;
}

int VnFormatCollection::WordClass(VnModel* model, const QString& word) const
{
    Q_UNUSED(model)
    if (mLocale) {
        const int month = mLocale->MonthIndex(word);
        if (month >= 0)
            return FirstMonthWord + month;
        const int weekday = mLocale->WeekdayIndex(word);
        if (weekday >= 0)
            return FirstWeekdayWord + weekday;
    }
    return UnknownWord;
}

// ---------------------------------------------------------------------------------------------
// VnFormatCollection::ValueFormat

VnFormatCollection::ValueFormat::ValueFormat(VnModel* model, VnFormatCollection* owner, const QString& text,
                                             const VnType* type)
    : mOwner(owner), mType(type)
{
    Initialise(model, text);
}

VnFormatCollection::ValueFormat::~ValueFormat() = default;

void VnFormatCollection::ValueFormat::Initialise(VnModel* model, const QString& text)
{
    const QString trimmed = text.trimmed();
    const int kind = mType ? mType->Kind() : -1;
    if (kind == VnType::MixedKind) {
        mEnabled = true;
    } else if (kind == VnType::RealKind) {
        const VnConstPtr<VnUnit> unit = UnitOfType(mType.get());
        mPointKind = unit->Kind();
        if (unit->Terms().size() == 1) {
            mBaseUnit = SingleBaseUnit(*unit);
            if (mBaseUnit == SecondsBaseUnit || mBaseUnit == MonthsBaseUnit)
                mEnabled = mPointKind != 0;
        }
    }
    if (mEnabled)
        mSamples.insert(trimmed, VnPtr<Sample>(new Sample(model, this, trimmed)));
}

bool VnFormatCollection::ValueFormat::IsPointInTimeType() const
{
    return mEnabled;
}

QString VnFormatCollection::ValueFormat::ShapeKey() const
{
    QString key;
    key += QChar(ushort(48 + (mType ? mType->Kind() : -1)));
    key += QChar(ushort(48 + mBaseUnit));
    key += QChar(ushort(48 + mPointKind));
    for (const VnPtr<Part>& part : mParts) {
        switch (part->Kind()) {
        case WordPart: key += QChar(ushort(1)) + TrailingText(part->Index()); break;
        case DigitPart: key += QChar(ushort(2)) + TrailingText(part->Index()); break;
        default: key += FormatLiteralText(PartText(part->Index(), true)); break;
        }
    }
    return key;
}

void VnFormatCollection::ValueFormat::AddSample(const Sample& sample)
{
    if (mSamples.contains(sample.Text()))
        return;
    mDetermined = false;
    mSamples.insert(sample.Text(), VnPtr<Sample>(new Sample(this, sample)));
}

void VnFormatCollection::ValueFormat::MergeSamples(const ValueFormat& other)
{
    for (const VnPtr<Sample>& sample : other.mSamples)
        AddSample(*sample);
}

void VnFormatCollection::ValueFormat::AllowKind(int partIndex, int kind)
{
    Part& part = *mParts.at(partIndex);
    part.SetMask(part.Mask() | Bit(kind));
}

void VnFormatCollection::ValueFormat::ClearDigitKinds()
{
    for (const VnPtr<Part>& part : mParts) {
        if (part->Kind() == DigitPart)
            part->SetMask(0);
    }
}

QVector<uint32_t> VnFormatCollection::ValueFormat::DigitKinds() const
{
    QVector<uint32_t> masks;
    for (const VnPtr<Part>& part : mParts) {
        if (part->Kind() == DigitPart)
            masks.append(part->Mask());
    }
    return masks;
}

void VnFormatCollection::ValueFormat::RecordCandidate()
{
    mCandidates.append(DigitKinds());
}

void VnFormatCollection::ValueFormat::ApplyCandidate(const QVector<uint32_t>& candidate)
{
    int next = 0;
    for (const VnPtr<Part>& part : mParts) {
        if (part->Kind() == DigitPart && next < candidate.size())
            part->SetMask(candidate.at(next++));
    }
}

bool VnFormatCollection::ValueFormat::HasDateCandidate(VnModel* model)
{
    struct Reset
    {
        ValueFormat& format;
        ~Reset()
        {
            format.mCandidates.clear();
            format.mDetermined = false;
            format.ClearDigitKinds();
        }
    };
    mCandidates.clear();
    ClearDigitKinds();
    mDetermined = false;
    const Reset reset{*this};
    Determine(model);

    uint32_t words = 0;
    for (const VnPtr<Part>& part : mParts) {
        if (part->Kind() == WordPart)
            words |= part->Mask();
    }
    constexpr uint32_t Composite = Bit(YearMonth) | Bit(YearMonthDay) | Bit(YearDayOfYear) | Bit(WeekWeekday);
    constexpr uint32_t Years = Bit(Year) | Bit(Year4);
    constexpr uint32_t Months = Bit(MonthName) | Bit(Month) | Bit(Month2) | Bit(DayOfYear3) | Bit(Week2);
    for (const QVector<uint32_t>& candidate : qAsConst(mCandidates)) {
        uint32_t kinds = words;
        for (uint32_t mask : candidate)
            kinds |= mask;
        if (kinds & Bit(Integer))
            continue;
        if ((kinds & Composite) || ((kinds & Years) && (kinds & Months)))
            return true;
    }
    return false;
}

const VnFormatCollection::ValueFormat::Sample& VnFormatCollection::ValueFormat::FirstSample() const
{
    return *mSamples.first();
}

template <class Read>
VnFormatCollection::ValueFormat::Range VnFormatCollection::ValueFormat::RangeOverSamples(int partIndex, Read read) const
{
    Range range{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};
    for (const VnPtr<Sample>& sample : mSamples) {
        const int32_t value = read(*sample->Tokens().at(partIndex));
        range.Min = std::min(range.Min, value);
        range.Max = std::max(range.Max, value);
    }
    return range;
}

VnFormatCollection::ValueFormat::Range VnFormatCollection::ValueFormat::WordClassRange(int partIndex) const
{
    if (mParts.at(partIndex)->Kind() != WordPart)
        return {21, -1};
    return RangeOverSamples(partIndex, [](const auto& token) { return token.Value(); });
}

VnFormatCollection::ValueFormat::Range VnFormatCollection::ValueFormat::DigitValueRange(int partIndex) const
{
    if (mParts.at(partIndex)->Kind() != DigitPart)
        return {-1, -1};
    return RangeOverSamples(partIndex, [](const auto& token) { return token.Value(); });
}

VnFormatCollection::ValueFormat::Range VnFormatCollection::ValueFormat::LengthRange(int partIndex) const
{
    return RangeOverSamples(partIndex, [](const auto& token) { return token.Length(); });
}

VnFormatCollection::ValueFormat::Range VnFormatCollection::ValueFormat::TrailingBlankRange(int partIndex) const
{
    return RangeOverSamples(partIndex, [](const auto& token) { return token.TrailingBlanks(); });
}

VnFormatCollection::ValueFormat::Statistics VnFormatCollection::ValueFormat::PartStatistics(int partIndex) const
{
    return {mParts.at(partIndex)->Kind(), WordClassRange(partIndex), DigitValueRange(partIndex),
            LengthRange(partIndex), TrailingBlankRange(partIndex)};
}

QString VnFormatCollection::ValueFormat::PartText(int partIndex, bool withBlanks) const
{
    return FirstSample().TokenText(partIndex, withBlanks);
}

QString VnFormatCollection::ValueFormat::TrailingText(int partIndex) const
{
    return FirstSample().TrailingText(partIndex);
}

VnValue VnFormatCollection::ValueFormat::ReadValue(VnModel* model, const QString& text)
{
    if (mEnabled && !mDetermined)
        Determine(model);
    return ValueOf(model, text, mFormat);
}

double VnFormatCollection::ValueFormat::ReadReal(VnModel* model, const QString& text)
{
    if (mEnabled && !mDetermined)
        Determine(model);
    return RealFromText(model, text, mFormat);
}

// ---------------------------------------------------------------------------------------------
// Samples and the tokenizer

VnFormatCollection::ValueFormat::Sample::Sample(VnModel* model, ValueFormat* owner, const QString& text)
    : mOwner(owner), mText(text)
{
    Split(model);
}

VnFormatCollection::ValueFormat::Sample::Sample(ValueFormat* owner, const Sample& other)
    : mOwner(owner), mText(other.mText)
{
    mTokens.reserve(other.mTokens.size());
    for (const VnPtr<Token>& token : other.mTokens) {
        const int index = mTokens.size();
        Part* part = index < owner->mParts.size() ? owner->mParts.at(index).get() : nullptr;
        mTokens.append(VnPtr<Token>(
            new Token(this, part, token->Start(), token->Length(), token->TrailingBlanks(), token->Value())));
    }
}

QString VnFormatCollection::ValueFormat::Sample::TokenText(int index, bool withBlanks) const
{
    const Token& token = *mTokens.at(index);
    return mText.mid(token.Start(), token.Length() + (withBlanks ? token.TrailingBlanks() : 0));
}

QString VnFormatCollection::ValueFormat::Sample::TrailingText(int index) const
{
    const Token& token = *mTokens.at(index);
    return mText.mid(token.Start() + token.Length(), token.TrailingBlanks());
}

void VnFormatCollection::ValueFormat::Sample::AddToken(int32_t kind, int32_t start, int32_t length,
                                                       int32_t trailingBlanks, int32_t value)
{
    const int index = mTokens.size();
    if (index == mOwner->mParts.size())
        mOwner->mParts.append(VnPtr<Part>(new Part(mOwner, index, kind)));
    mTokens.append(VnPtr<Token>(new Token(this, mOwner->mParts.at(index).get(), start, length, trailingBlanks, value)));
}

void VnFormatCollection::ValueFormat::Sample::Split(VnModel* model)
{
    const int length = mText.size();
    int position = 0;
    auto blanksFrom = [&](int from) {
        int end = from;
        while (end < length && mText.at(end).isSpace())
            ++end;
        return end - from;
    };
    while (position < length) {
        const int start = position;
        const QChar c = mText.at(position);
        if (c.isLetter()) {
            while (position < length && mText.at(position).isLetter())
                ++position;
            const int wordLength = position - start;
            const int blanks = blanksFrom(position);
            position += blanks;
            AddToken(WordPart, start, wordLength, blanks,
                     mOwner->mOwner->WordClass(model, mText.mid(start, wordLength)));
        } else if (c.isDigit()) {
            int32_t value = 0;
            while (position < length && mText.at(position).isDigit())
                value = AppendDigit(value, mText.at(position++).digitValue());
            const int digits = position - start;
            const int blanks = blanksFrom(position);
            position += blanks;
            AddToken(DigitPart, start, digits, blanks, value);
        } else {
            // At least one character: a number character that is no digit (such as "²") would
            // otherwise end the separator before it starts.
            ++position;
            while (position < length && !mText.at(position).isLetterOrNumber())
                ++position;
            int end = position;
            while (end > start + 1 && mText.at(end - 1).isSpace())
                --end;
            AddToken(SeparatorPart, start, end - start, position - end, -1);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Reading under a format

VnFormatCollection::ValueScanner::ValueScanner(VnModel* model, const VnFormatCollection* collection,
                                               const QString& text, const QString& format)
    : mCollection(collection), mModel(model), mFormat(format), mText(text), mLength(text.size())
{
    Scan();
}

void VnFormatCollection::ValueScanner::Scan()
{
    // The end of the text matches no literal, not even an escaped null character.
    auto matchLiteral = [this](QChar literal) {
        if (mPosition >= mLength || mText.at(mPosition) != literal)
            throw VnUserException(QObject::tr("Value does not match format."));
        Advance();
    };
    const int size = mFormat.size();
    for (int i = 0; i < size; ++i) {
        const ushort code = mFormat.at(i).unicode();
        if (code >= 32) {
            matchLiteral(mFormat.at(i));
            continue;
        }
        if (code == LiteralCode && i + 1 < size) {
            matchLiteral(mFormat.at(++i));
            continue;
        }
        switch (code) {
        case SignCode: mNegative = true; break;
        case ZoneSignCode: mZoneNegative = true; break;
        case IntegerCode: ReadDigits(mIntegerPart, -1); break;
        case DecimalsCode: ReadFraction(mFraction); break;
        case YearCode: ReadDigits(mYear, -1); break;
        case Year4Code: ReadDigits(mYear, 4); break;
        case MonthNameCode: ReadMonthName(mMonth); break;
        case MonthCode: ReadDigits(mMonth, -1); break;
        case Month2Code: ReadDigits(mMonth, 2); break;
        case DayCode: ReadDigits(mDay, -1); break;
        case Day2Code: ReadDigits(mDay, 2); break;
        case WeekdayNameCode: ReadWeekdayName(mWeekday); break;
        case Weekday1Code: ReadDigits(mWeekday, 1); break;
        case DayOfYear3Code: ReadDigits(mDayOfYear, 3); break;
        case Week2Code: ReadDigits(mWeek, 2); break;
        case HourCode: ReadDigits(mHour, -1); break;
        case Hour2Code: ReadDigits(mHour, 2); break;
        case MinuteCode: ReadDigits(mMinute, -1); break;
        case Minute2Code: ReadDigits(mMinute, 2); break;
        case SecondCode: ReadDigits(mSecond, -1); break;
        case Second2Code: ReadDigits(mSecond, 2); break;
        case TimeDecimalsCode: ReadFraction(mTimeFraction); break;
        case ZoneHour2Code: ReadDigits(mZoneHours, 2); break;
        case ZoneMinute2Code: ReadDigits(mZoneMinutes, 2); break;
        default:
            throw VnSystemException(__LINE__, kSpecialValueFormatSourceFile,
                                    QStringLiteral("VnFormatCollection::ValueScanner::Scan: ") +
                                        Vn::Kernel::InvalidCaseText().arg(code));
        }
    }
}

void VnFormatCollection::ValueScanner::ReadDigits(int32_t& field, int count)
{
    field = 0;
    int read = 0;
    while (Current().isDigit() && (count < 0 || read < count)) {
        field = AppendDigit(field, Current().digitValue());
        Advance();
        ++read;
    }
    if (count > 0 && read < count)
        throw VnUserException(QObject::tr("Too few digits"));
}

void VnFormatCollection::ValueScanner::ReadFraction(double& field)
{
    field = 0.0;
    double weight = 1.0;
    while (Current().isDigit()) {
        weight /= 10.0;
        field += Current().digitValue() * weight;
        Advance();
    }
}

QString VnFormatCollection::ValueScanner::ReadWord()
{
    QString word;
    while (Current().isLetter()) {
        word += Current();
        Advance();
    }
    return word;
}

void VnFormatCollection::ValueScanner::ReadMonthName(int32_t& field)
{
    const QString word = ReadWord();
    const int wordClass = mCollection->WordClass(mModel, word);
    if (wordClass < FirstMonthWord || wordClass > FirstMonthWord + 11)
        throw VnUserException(QObject::tr("Unknown month %1").arg(word));
    field = wordClass - (FirstMonthWord - 1);
}

void VnFormatCollection::ValueScanner::ReadWeekdayName(int32_t& field)
{
    const QString word = ReadWord();
    const int wordClass = mCollection->WordClass(mModel, word);
    if (wordClass < FirstWeekdayWord || wordClass > FirstWeekdayWord + 6)
        throw VnUserException(QObject::tr("Unknown day %1").arg(word));
    field = wordClass - (FirstWeekdayWord - 1);
}

double VnFormatCollection::ValueScanner::PointInTime() const
{
    if (mYear == -1)
        throw VnUserException(QObject::tr("Value is not a date."));
    const int32_t year = mNegative ? -mYear : mYear;
    int32_t hour = mHour;
    int32_t minute = 0;
    double second = 0.0;
    if (mSecond != -1) {
        minute = mMinute;
        second = mSecond + mTimeFraction;
    } else if (mMinute != -1) {
        minute = mMinute;
        second = mTimeFraction * 60.0;
    } else {
        second = mTimeFraction * 3600.0;
    }
    const bool clockValid = hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0.0;
    if (mMonth >= 1 && mMonth <= 12) {
        if (mDay >= 1 && mDay <= 31 && clockValid)
            return VnCalendarMath::MakeTime(year, mMonth - 1, mDay, hour, minute, second);
    } else if ((mMonth == -1 || mMonth == 0) && mDayOfYear <= 0) {
        if (clockValid && mWeek >= 1) {
            const double january1 = VnCalendarMath::MakeTime(year, 0, 1, 0, 0, 0.0);
            const int weekday = int(VnCalendarMath::DayOfWeek(january1));
            const int day = mWeekday >= 2 ? mWeekday - 1 : 0;
            const double days = mWeek * 7.0 - (weekday < 4 ? 7.0 : 0.0) + day - weekday + hour / 24.0 +
                                minute / 1440.0 + second / 86400.0;
            return january1 + days * 86400.0;
        }
        if (clockValid)
            return VnCalendarMath::MakeTime(year, 0, 1, hour, minute, second);
    } else if (mMonth == -1 && mDayOfYear >= 1 && mDay == 1) {
        if (clockValid)
            return VnCalendarMath::MakeTime(year, 0, mDayOfYear, hour, minute, second);
    }
    throw VnUserException(QObject::tr("Value is not point in time."));
}

double VnFormatCollection::ValueFormat::RealFromText(VnModel* model, const QString& text,
                                                     const QString& format) const
{
    const ValueScanner scanner(model, mOwner, text, format);
    if (scanner.IntegerPart() == -1)
        return scanner.PointInTime();
    double number = scanner.IntegerPart() + scanner.Fraction();
    if (scanner.Negative())
        number = -number;
    const VnConstPtr<VnUnit> unit = UnitOfType(mType.get());
    return number * unit->Scale() + unit->Offset();
}

double VnFormatCollection::ValueFormat::MonthsFromText(VnModel* model, const QString& text,
                                                       const QString& format) const
{
    const ValueScanner scanner(model, mOwner, text, format);
    if (scanner.IntegerPart() == -1)
        return VnCalendarMath::MonthsFromTime(scanner.PointInTime());
    double number = scanner.IntegerPart() + scanner.Fraction();
    if (scanner.Negative())
        number = -number;
    const VnConstPtr<VnUnit> unit = UnitOfType(mType.get());
    return number * unit->Scale() + unit->Offset();
}

VnValue VnFormatCollection::ValueFormat::ValueOf(VnModel* model, const QString& text, const QString& format) const
{
    const QString trimmed = text.trimmed();
    const int kind = mType ? mType->Kind() : -1;
    if (kind == VnType::MixedKind) {
        const VnValue real = VnRealType::CreateValue(VnRealType::Instance(), RealFromText(model, trimmed, format));
        return VnMixedType::Instance()->CreateValue(real);
    }
    if (kind == VnType::RealKind && mPointKind != 0) {
        if (mBaseUnit == SecondsBaseUnit)
            return mType->CreateValueFromReal(RealFromText(model, trimmed, format));
        if (mBaseUnit == MonthsBaseUnit)
            return mType->CreateValueFromReal(MonthsFromText(model, trimmed, format));
    }
    throw VnUserException(QObject::tr("Unsupported type"));
}

QString VnFormatCollection::ValueFormat::PreviewText(VnModel* model, const QString& text,
                                                     const QString& format) const
{
    return PreviewOf(ValueOf(model, text, format));
}

// ---------------------------------------------------------------------------------------------
// Choosing the format

void VnFormatCollection::ValueFormat::Determine(VnModel* model)
{
    if (IsPointInTimeType()) {
        PointInTimeScanner scanner(*this);
        scanner.Run();
    }
    mFormat.clear();
    FormatChoices choices(*this, model);
    if (choices.Count() == 0)
        throw VnUserException(QStringLiteral("No formats match values."));
    if (choices.Count() == 1) {
        mFormat = choices.Formats().first();
    } else if (mOwner->MayAsk()) {
        VnModelOwner* owner = VnModelOwner::Of(model);
        if (owner) {
            const int chosen = owner->ChooseFormat(choices);
            if (chosen < 0)
                throw VnUserException(QObject::tr("Cancelled by user."));
            if (chosen >= choices.Count())
                throw VnSystemException(__LINE__, kSpecialValueFormatSourceFile,
                                        QStringLiteral("VnFormatCollection::ValueFormat::Determine: ") +
                                            Vn::Kernel::InvalidCaseText().arg(chosen));
            mFormat = choices.Formats().at(chosen);
        }
    }
    mDetermined = true;
}

QStringList VnFormatCollection::ValueFormat::EnumerateFormats() const
{
    QStringList formats;
    const int count = mParts.size();
    if (count == 0)
        return formats;
    QVector<int> taken(count, Literal);
    constexpr uint32_t SignedKinds = Bit(Integer) | Bit(Year) | Bit(Year4) | Bit(YearMonth) | Bit(YearMonthDay) |
                                     Bit(YearDayOfYear);
    auto build = [&]() {
        QString format;
        for (int i = 0; i < count; ++i) {
            const Part& part = *mParts.at(i);
            if (taken.at(i) == Literal) {
                // A sign in front of the number or the year makes it negative.
                if (part.Kind() == SeparatorPart && (part.Mask() & Bit(Sign)) && i + 1 < count &&
                    taken.at(i + 1) != Literal && (Bit(taken.at(i + 1)) & SignedKinds))
                    format += QChar(ushort(SignCode));
                format += FormatLiteralText(PartText(i, true));
            } else {
                format += FieldKindCode(taken.at(i)) + FormatLiteralText(TrailingText(i));
            }
        }
        formats.append(format);
    };
    std::function<void(int, uint32_t)> walk = [&](int i, uint32_t used) {
        if (i == count) {
            build();
            return;
        }
        const Part& part = *mParts.at(i);
        const uint32_t available = part.Kind() == SeparatorPart ? 0u : part.Mask() & ~used & ~Bit(Literal);
        if (available == 0) {
            taken[i] = Literal;
            walk(i + 1, used);
            return;
        }
        for (int kind = 0; kind < Literal; ++kind) {
            if (available & Bit(kind)) {
                taken[i] = kind;
                walk(i + 1, used | Bit(kind));
            }
        }
    };
    walk(0, 0);
    return formats;
}

bool VnFormatCollection::ValueFormat::IsYearlyType() const
{
    // The step of a real range is a unit: the unit of its step type.
    const auto* range = dynamic_cast<const VnRealType*>(mType.get());
    if (!range)
        return false;
    const VnUnit& step = range->StepUnit();
    if (!VnUnit::IsBaseUnitOfKind(step, MonthsBaseUnit, 0) || step.Scale() != 12.0)
        return false;
    const VnConstPtr<VnUnit> unit = UnitOfType(mType.get());
    if (unit->Kind() != VnUnit::Point)
        return false;
    double origin = 0.0;
    if (VnUnit::IsBaseUnitOfKind(*unit, MonthsBaseUnit, VnUnit::Point))
        origin = unit->Offset() - 24000.0;
    else if (VnUnit::IsBaseUnitOfKind(*unit, SecondsBaseUnit, VnUnit::Point))
        origin = VnCalendarMath::MonthsFromTime(unit->Offset() - 730485.0 * 86400.0);
    else
        return false;
    return std::isfinite(origin) && origin == std::floor(origin) && VnCalendarMath::MonthOfMonthCount(origin) == 0;
}

VnFormatCollection::FormatChoices::FormatChoices(ValueFormat& valueFormat, VnModel* model)
    : mModel(model), mValueFormat(&valueFormat), mSamples(valueFormat.mSamples.keys())
{
    const bool yearly = valueFormat.IsYearlyType();
    QStringList formats;
    QString numberFormat;
    QString yearFormat;
    for (const QVector<uint32_t>& candidate : qAsConst(valueFormat.mCandidates)) {
        valueFormat.ApplyCandidate(candidate);
        const QStringList found = valueFormat.EnumerateFormats();
        if (yearly && found.size() == 1 && candidate.size() == 1) {
            const uint32_t mask = candidate.first();
            if (mask == Bit(Integer) && numberFormat.isEmpty()) {
                numberFormat = found.first();
                continue;
            }
            if ((mask == Bit(Year) || mask == Bit(Year4)) && yearFormat.isEmpty()) {
                yearFormat = found.first();
                continue;
            }
        }
        formats += found;
    }
    if (!numberFormat.isEmpty())
        formats.append(numberFormat);
    else if (!yearFormat.isEmpty())
        formats.append(yearFormat);

    for (const QString& format : qAsConst(formats)) {
        bool readsAll = true;
        for (const QString& sample : qAsConst(mSamples)) {
            try {
                valueFormat.PreviewText(model, sample, format);
            } catch (const VnUserException&) {
                readsAll = false;
                break;
            }
        }
        if (readsAll)
            mFormats.append(format);
    }
    if (mFormats.isEmpty())
        mFormats = formats;
}

VnFormatCollection::FormatChoices::~FormatChoices() = default;

QStringList VnFormatCollection::FormatChoices::Previews(int index) const
{
    QStringList previews;
    const QString& format = mFormats.at(index);
    for (const QString& sample : mSamples) {
        try {
            previews.append(mValueFormat->PreviewText(mModel, sample, format));
        } catch (const VnUserException&) {
            previews.append(QStringLiteral("?"));
        }
    }
    return previews;
}

QString VnFormatCollection::FormatChoices::Description(int index) const
{
    QString text;
    const QString& format = mFormats.at(index);
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        const ushort code = c.unicode();
        if (code >= 32) {
            text += c;
            continue;
        }
        switch (code) {
        case LiteralCode:
            if (i + 1 < format.size())
                text += format.at(++i);
            break;
        case IntegerCode: text += QObject::tr("number"); break;
        case DecimalsCode:
        case TimeDecimalsCode: text += QObject::tr("decimals"); break;
        case YearCode:
        case Year4Code: text += QObject::tr("year"); break;
        case MonthNameCode:
        case MonthCode:
        case Month2Code: text += QObject::tr("month"); break;
        case DayCode:
        case Day2Code: text += QObject::tr("day"); break;
        case WeekdayNameCode:
        case Weekday1Code: text += QObject::tr("weekday"); break;
        case DayOfYear3Code: text += QObject::tr("days"); break;
        case Week2Code: text += QObject::tr("week"); break;
        case HourCode:
        case Hour2Code:
        case ZoneHour2Code: text += QObject::tr("hour"); break;
        case MinuteCode:
        case Minute2Code:
        case ZoneMinute2Code: text += QObject::tr("minute"); break;
        case SecondCode:
        case Second2Code: text += QObject::tr("second"); break;
        default: break;
        }
    }
    return text;
}

// ---------------------------------------------------------------------------------------------
// Guessing the field kinds

namespace {

using VF = VnFormatCollection;

// Whether a type admits negative numbers: no finite lower bound, or one below zero in the
// type's unit.
bool SignAllowedFor(const VnType* type)
{
    if (!type || !type->HasLowerBound())
        return true;
    const VnValue first = type->FirstValue();
    const double lower = first ? double(first->ToReal()) : double(VnReal::Empty());
    if (!std::isfinite(lower))
        return false;
    const VnConstPtr<VnUnit> unit = UnitOfType(type);
    return (lower - unit->Offset()) / unit->Scale() < 0.0;
}

// Time kinds of the time layouts, by layout.
const int TimeLayoutKinds[10][4] = {
    {VF::Hour, VF::Minute, VF::Second, VF::TimeDecimals},
    {VF::Hour, VF::Minute, VF::Second, -1},
    {VF::Hour, VF::Minute, VF::TimeDecimals, -1},
    {VF::HourMinute, VF::TimeDecimals, -1, -1},
    {VF::HourMinuteSecond, VF::TimeDecimals, -1, -1},
    {VF::Hour, VF::Minute, -1, -1},
    {VF::Hour, VF::TimeDecimals, -1, -1},
    {VF::HourMinuteSecond, -1, -1, -1},
    {VF::HourMinute, -1, -1, -1},
    {VF::Hour, -1, -1, -1},
};
const int TimeLayoutGroups[10] = {4, 3, 3, 2, 2, 2, 2, 1, 1, 1};

}  // namespace

VnFormatCollection::ValueFormat::PointInTimeScanner::PointInTimeScanner(ValueFormat& valueFormat)
    : mValueFormat(valueFormat),
      mPartCount(valueFormat.PartCount()),
      mDateEnd(valueFormat.PartCount()),
      mSignAllowed(SignAllowedFor(valueFormat.Type()))
{
}

VnFormatCollection::ValueFormat::PointInTimeScanner::Group
VnFormatCollection::ValueFormat::PointInTimeScanner::GroupOfPart(int part) const
{
    return {part, mValueFormat.DigitValueRange(part), mValueFormat.LengthRange(part)};
}

VnFormatCollection::ValueFormat::PointInTimeScanner::Group
VnFormatCollection::ValueFormat::PointInTimeScanner::GroupAt(int dateGroup) const
{
    return GroupOfPart(mDateGroups.at(dateGroup));
}

int VnFormatCollection::ValueFormat::PointInTimeScanner::RoleOf(const Group& group, bool first) const
{
    if (first && MinusPrecedes(group.Part))
        return YearRole;
    int roles = 0;
    if (group.FixedLength(4))
        roles |= YearRole;
    if (group.Value.Min >= 1 && group.Length.Max <= 2 && group.Value.Max <= 12)
        roles |= MonthRole;
    if (group.Value.Min >= 1 && group.Length.Max <= 2 && group.Value.Max <= 31)
        roles |= DayRole;
    return roles;
}

int VnFormatCollection::ValueFormat::PointInTimeScanner::SingleSign() const
{
    if (mPlusSeparator >= 0 && mMinusSeparator == -1)
        return mPlusSeparator;
    if (mMinusSeparator >= 0 && mPlusSeparator == -1)
        return mMinusSeparator;
    return -1;
}

bool VnFormatCollection::ValueFormat::PointInTimeScanner::MinusPrecedes(int part) const
{
    return mMinusSeparator >= 0 && SingleSign() == mMinusSeparator && mMinusSeparator + 1 == part;
}

bool VnFormatCollection::ValueFormat::PointInTimeScanner::CanTakeDistinctRoles(const int* roles, int count)
{
    // One bit per group, no bit twice: try every assignment (at most 3 groups of 3 bits).
    std::function<bool(int, int)> pick = [&](int i, int used) {
        if (i == count)
            return true;
        for (int bit = 1; bit <= 4; bit <<= 1) {
            if ((roles[i] & bit) && !(used & bit) && pick(i + 1, used | bit))
                return true;
        }
        return false;
    };
    return pick(0, 0);
}

void VnFormatCollection::ValueFormat::PointInTimeScanner::Allow(int part, int kind)
{
    mValueFormat.AllowKind(part, kind);
}

void VnFormatCollection::ValueFormat::PointInTimeScanner::Run()
{
    if (mPartCount == 0)
        return;
    mValueFormat.ClearCandidates();
    LookForMonthName();
    if (mDateFunctionWord >= 0 || mTimeFunctionWord >= 0)
        throw VnUserException(QStringLiteral("Parse as expression."));
    if (mMonthWord < 0) {
        if (mIsoPossible) {
            TryIso8601();
            if (mIsoPossible)
                return;
        }
        NumericDate();
        if (mValueFormat.Owner()->MayAsk())
            NumberFormat();
    } else {
        MonthNameDate();
    }
}

void VnFormatCollection::ValueFormat::PointInTimeScanner::LookForMonthName()
{
    for (int i = 0; i < mPartCount; ++i) {
        const Statistics statistics = mValueFormat.PartStatistics(i);
        if (statistics.TrailingBlanks.Max > 0)
            mIsoPossible = false;
        switch (statistics.Kind) {
        case DigitPart: mDateGroups.append(i); break;
        case SeparatorPart: {
            const QString text = mValueFormat.PartText(i, false);
            const int minus = text.indexOf(QLatin1Char('-'));
            const int plus = text.indexOf(QLatin1Char('+'));
            if (minus >= 0 && minus == text.size() - 1) {
                if (mSignAllowed)
                    mMinusSeparator = mMinusSeparator == -1 ? i : -2;
            } else if (plus >= 0 && plus == text.size() - 1) {
                if (mSignAllowed)
                    mPlusSeparator = mPlusSeparator == -1 ? i : -2;
            } else if (text.contains(QLatin1Char('@'))) {
                throw VnUserException(QStringLiteral("Parse as expression."));
            }
            break;
        }
        case WordPart: {
            const int smallest = statistics.WordClass.Min;
            const int largest = statistics.WordClass.Max;
            if (smallest >= FirstMonthWord && largest <= FirstMonthWord + 11) {
                mDateGroups.append(i);
                if (mMonthWord >= 0)
                    throw VnUserException(QStringLiteral("Multiple months specified."));
                mMonthWord = i;
                mIsoPossible = false;
                Allow(i, MonthName);
            } else if (smallest >= FirstWeekdayWord && largest <= FirstWeekdayWord + 6) {
                if (mWeekdayWord >= 0)
                    throw VnUserException(QStringLiteral("Multiple week days specified."));
                mWeekdayWord = i;
                mIsoPossible = false;
                Allow(i, WeekdayName);
            } else if (smallest == largest) {
                if (smallest == DateFunctionWord || smallest == TimeFunctionWord) {
                    (smallest == DateFunctionWord ? mDateFunctionWord : mTimeFunctionWord) = i;
                    mIsoPossible = false;
                    throw VnUserException(QStringLiteral("Parse as expression."));
                }
                if (smallest == UnknownWord) {
                    const QString word = mValueFormat.PartText(i, true).toUpper();
                    int32_t* letter = word == QLatin1String("T")   ? &mTWord
                                      : word == QLatin1String("W") ? &mWWord
                                      : word == QLatin1String("Z") ? &mZWord
                                                                   : nullptr;
                    if (!letter) {
                        mIsoPossible = false;
                    } else {
                        if (*letter >= 0 && *letter != i)
                            mIsoPossible = false;
                        *letter = i;
                    }
                }
            }
            break;
        }
        default:
            throw VnSystemException(__LINE__, kSpecialValueFormatSourceFile,
                                    QStringLiteral("VnFormatCollection::ValueFormat::PointInTimeScanner::"
                                                   "LookForMonthName: ") +
                                        Vn::Kernel::InvalidCaseText().arg(statistics.Kind));
        }
    }
    if (!mValueFormat.Owner()->MayAsk())
        mIsoPossible = mIsoPossible && mTWord >= 0 && mWWord <= mTWord && (mZWord < 0 || mZWord > mTWord);
    if (mDateGroups.isEmpty())
        throw VnUserException(QStringLiteral("Year must be specified."));
}

void VnFormatCollection::ValueFormat::PointInTimeScanner::TryIso8601()
{
    IsoDate();
    if (!mIsoPossible)
        return;
    if (mTWord < 0 && mWWord < 0) {
        mIsoPossible = false;
        return;
    }
    if (mTWord >= 0) {
        if (mTWord == mPartCount - 1)
            mValueFormat.RecordCandidate();
        else
            IsoTime(mTWord + 1);
        return;
    }
    mValueFormat.RecordCandidate();
}

void VnFormatCollection::ValueFormat::PointInTimeScanner::IsoDate()
{
    mValueFormat.ClearDigitKinds();
    int start = 0;
    QChar sign;
    if (mValueFormat.Parts().first()->Kind() == SeparatorPart) {
        const QString text = mValueFormat.PartText(0, true);
        if (text == QLatin1String("+") || text == QLatin1String("-")) {
            sign = text.at(0);
            start = 1;
            if (mPartCount == start)
                return;
        }
    }
    int j = 0;
    bool complete = false;
    bool afterW = false;
    auto fail = [this]() { mIsoPossible = false; };
    for (int i = start; i < mPartCount; ++i) {
        const int kind = mValueFormat.Parts().at(i)->Kind();
        if (kind == DigitPart) {
            if (complete)
                return fail();
            const Range length = mValueFormat.LengthRange(i);
            const int width = length.Min == length.Max ? length.Min : 0;
            if (j == 0 && !afterW) {
                if (sign == QLatin1Char('+')) {
                    Allow(i, Year);
                } else if (sign == QLatin1Char('-')) {
                    Allow(0, Sign);
                    Allow(i, Year);
                } else if (width == 4) {
                    Allow(i, Year4);
                } else if (width == 6 || width == 7 || width == 8) {
                    Allow(i, width == 6 ? YearMonth : width == 7 ? YearDayOfYear : YearMonthDay);
                    complete = true;
                } else {
                    return fail();
                }
            } else if (j == 0) {
                if (width == 2) {
                    Allow(i, Week2);
                } else if (width == 3) {
                    Allow(i, WeekWeekday);
                    complete = true;
                } else {
                    return fail();
                }
            } else if (j == 1) {
                if (afterW) {
                    Allow(i, Weekday1);
                    complete = true;
                } else if (width == 2) {
                    Allow(i, Month2);
                } else if (width == 3) {
                    Allow(i, DayOfYear3);
                    complete = true;
                } else {
                    return fail();
                }
            } else if (j == 2) {
                Allow(i, Day2);
                complete = true;
            } else {
                return fail();
            }
            ++j;
        } else if (kind == SeparatorPart) {
            if (complete || mValueFormat.PartText(i, true) != QLatin1String("-"))
                return fail();
        } else {
            const QString word = mValueFormat.PartText(i, true).toUpper();
            if (word == QLatin1String("T")) {
                mTWord = i;
                return;
            }
            if (word == QLatin1String("W") && !complete) {
                mWWord = i;
                j = 0;
                afterW = true;
            } else {
                return fail();
            }
        }
    }
}

void VnFormatCollection::ValueFormat::PointInTimeScanner::IsoTime(int firstPart)
{
    int state = 0;
    for (int i = firstPart; i < mPartCount && state >= 0; ++i) {
        const int kind = mValueFormat.Parts().at(i)->Kind();
        if (kind == DigitPart) {
            const Range length = mValueFormat.LengthRange(i);
            const int width = length.Min == length.Max ? length.Min : 0;
            int next = -1;
            switch (state) {
            case 0:
                if (width == 2) {
                    Allow(i, Hour2);
                    next = 1;
                } else if (width == 4 || width == 6) {
                    Allow(i, width == 4 ? HourMinute : HourMinuteSecond);
                    next = 5;
                }
                break;
            case 2:
            case 4:
                if (width == 2) {
                    Allow(i, state == 2 ? Minute2 : Second2);
                    next = state + 1;
                }
                break;
            case 6:
                Allow(i, TimeDecimals);
                next = 7;
                break;
            case 8:
                if (width == 2) {
                    Allow(i, ZoneHour2);
                    next = 9;
                } else if (width == 4) {
                    Allow(i, ZoneHourMinute);
                    next = 11;
                }
                break;
            case 10:
                if (width == 2) {
                    Allow(i, ZoneMinute2);
                    next = 11;
                }
                break;
            default: break;
            }
            state = next;
        } else if (kind == SeparatorPart) {
            const QString text = mValueFormat.PartText(i, true);
            const QChar c = text.size() == 1 ? text.at(0) : QChar();
            const bool colon = c == QLatin1Char(':');
            const bool zone = c == QLatin1Char('+') || c == QLatin1Char('-');
            const bool decimal = c == QLatin1Char(',') || c == QLatin1Char('.');
            int next = -1;
            switch (state) {
            case 1:
            case 3: next = colon ? state + 1 : zone ? 8 : decimal ? 6 : -1; break;
            case 5: next = zone ? 8 : decimal ? 6 : -1; break;
            case 7: next = zone ? 8 : -1; break;
            case 9: next = colon ? 10 : -1; break;
            default: break;
            }
            state = next;
        } else {
            const bool z = mValueFormat.PartText(i, true).toUpper() == QLatin1String("Z");
            state = z && (state == 1 || state == 3 || state == 5 || state == 7) ? 11 : -1;
        }
    }
    if (state >= 0 && state % 2 == 1)
        mValueFormat.RecordCandidate();
    else
        mIsoPossible = false;
}

void VnFormatCollection::ValueFormat::PointInTimeScanner::FixTimeSplit(int timeGroups)
{
    const int groups = mDateGroups.size();
    mDateGroupCount = groups - timeGroups;
    mDateEnd = mDateGroups.at(groups - timeGroups);
}

void VnFormatCollection::ValueFormat::PointInTimeScanner::TimeLayouts()
{
    const int groups = mDateGroups.size();
    const int examined = std::min(groups, 4);
    int counted = examined;
    QChar separator[4];  // a null character: none
    int shortest[4] = {0, 0, 0, 0};
    int longest[4] = {0, 0, 0, 0};
    for (int k = 0; k < examined; ++k) {
        const int g = groups - 1 - k;
        const int part = mDateGroups.at(g);
        if (part == mMonthWord) {
            counted = k;
            break;
        }
        const Range length = mValueFormat.LengthRange(part);
        shortest[k] = length.Min;
        longest[k] = length.Max;
        if (part == 0 || g == 0)
            break;
        if (mDateGroups.at(g - 1) == part - 1) {
            separator[k] = QLatin1Char(' ');
        } else {
            const QString text = mValueFormat.PartText(part - 1, true);
            if (mValueFormat.Parts().at(part - 1)->Kind() != SeparatorPart || text.size() != 1)
                break;
            separator[k] = text.at(0);
        }
        if (k > 0 && separator[k] == QLatin1Char(','))
            separator[k] = QChar();
    }
    auto fixed = [&](int k, int length) { return shortest[k] == length && longest[k] == length; };
    const QChar decimalSeparator =
        mValueFormat.Owner()->Locale() ? mValueFormat.Owner()->Locale()->DecimalSeparator() : QLatin1Char('.');
    const bool decimals =
        (separator[0] == QLatin1Char(',') &&
         (longest[1] > 2 || separator[1] == QLatin1Char(' ') || separator[1] == QLatin1Char('.') ||
          separator[1] == QLatin1Char(':'))) ||
        (separator[0] == QLatin1Char('.') &&
         (longest[1] > 2 || separator[1] == QLatin1Char(':') ||
          (separator[1] == QLatin1Char(' ') && decimalSeparator == QLatin1Char('.'))));

    if (counted == 4 && decimals && separator[1] == separator[2] && longest[1] <= 2 && longest[2] <= 2 &&
        longest[3] <= 2) {
        mTimeLayouts[3] = 0;
        mTimeSeparator = separator[2];
        if (mTimeSeparator == QLatin1Char(':'))
            return FixTimeSplit(4);
    }
    if (counted >= 3) {
        if (decimals && longest[1] <= 2 && longest[2] <= 2) {
            mTimeLayouts[2] = 2;
            mTimeSeparator = separator[1];
            if (mTimeSeparator == QLatin1Char(':'))
                return FixTimeSplit(3);
        } else if (!decimals && separator[0] == separator[1] && longest[0] <= 2 && longest[1] <= 2 &&
                   longest[2] <= 2) {
            mTimeLayouts[2] = 1;
            mTimeSeparator = separator[1];
            if (mTimeSeparator == QLatin1Char(':'))
                return FixTimeSplit(3);
            if (mTimeSeparator == QLatin1Char('.') && separator[0] == QLatin1Char('.'))
                return;
        }
    }
    if (counted >= 2) {
        if (decimals) {
            if (fixed(1, 6))
                mTimeLayouts[1] = 4;
            else if (fixed(1, 4))
                mTimeLayouts[1] = 3;
            else if (longest[1] <= 2)
                mTimeLayouts[1] = 6;
            else
                return;
        } else if (longest[0] <= 2 && longest[1] <= 2) {
            mTimeLayouts[1] = 5;
            mTimeSeparator = separator[0];
            if (mTimeSeparator == QLatin1Char(':'))
                return FixTimeSplit(2);
        }
    }
    if (counted >= 1 && !decimals) {
        if (fixed(0, 6))
            mTimeLayouts[0] = 7;
        else if (fixed(0, 4))
            mTimeLayouts[0] = 8;
        else if (longest[0] <= 2)
            mTimeLayouts[0] = 9;
    }
}

void VnFormatCollection::ValueFormat::PointInTimeScanner::AssignTimeKinds(int count)
{
    if (count == 0) {
        mValueFormat.RecordCandidate();
        return;
    }
    if (count < 0 || count > 4 || !LayoutFor(count))
        return;
    const int layout = mTimeLayouts[count - 1];
    const int groups = mDateGroups.size();
    for (int k = 0; k < count && k < TimeLayoutGroups[layout]; ++k)
        Allow(mDateGroups.at(groups - count + k), TimeLayoutKinds[layout][k]);
    mValueFormat.RecordCandidate();
}

void VnFormatCollection::ValueFormat::PointInTimeScanner::NumericDate()
{
    mDateGroupCount = mDateGroups.size();
    TimeLayouts();
    mValueFormat.ClearDigitKinds();
    switch (mDateGroupCount) {
    case 0: throw VnUserException(QObject::tr("Year must be specified."));
    case 1: return SingleGroupDate();
    case 2: return TwoGroupRules();
    default: mDateGroupCount = 3; return ThreeGroupRules();
    }
}

void VnFormatCollection::ValueFormat::PointInTimeScanner::SingleGroupRule()
{
    const Group a = GroupAt(0);
    if (a.Length.Min == 6) {
        Allow(a.Part, YearMonth);
    } else if (a.Length.Min == 8) {
        Allow(a.Part, YearMonthDay);
    } else {
        Allow(a.Part, Year);
        if (mMinusSeparator == 0)
            Allow(0, Sign);
    }
}

void VnFormatCollection::ValueFormat::PointInTimeScanner::SingleGroupDate()
{
    mDateGroupCount = 1;
    SingleGroupRule();
    AssignTimeKinds(mDateGroups.size() - 1);
}

void VnFormatCollection::ValueFormat::PointInTimeScanner::ThreeGroupRules()
{
    const int groups = mDateGroups.size();
    const Group a = GroupAt(0);
    const Group b = GroupAt(1);
    const Group c = GroupAt(2);
    if (a.FixedLength(6) || a.FixedLength(8))
        return SingleGroupDate();
    const int rolesOf[3] = {RoleOf(a, true), RoleOf(b, false), RoleOf(c, false)};
    const bool distinct = CanTakeDistinctRoles(rolesOf, 3);
    const int ra = rolesOf[0];
    const int rb = rolesOf[1];
    const bool pair = ((rb & MonthRole) && (ra & YearRole)) || ((rb & YearRole) && (ra & MonthRole));

    if ((a.FixedLength(4) || MinusPrecedes(a.Part)) && !(groups == 3 && distinct)) {
        for (int i = 0; i <= 3; ++i) {
            const int d = groups - i;
            if (d < 2 || d > 4 || !LayoutFor(i + 1))
                continue;
            const Group first = GroupAt(d - 1);
            const int length = first.Length.Min == first.Length.Max ? first.Length.Min : 0;
            if (length < 1 || (length > 2 && length != 4 && length != 6))
                continue;
            mDateGroupCount = d - 1;
            if (length <= 2) {
                if (mDateGroupCount == 1)
                    return SingleGroupDate();
                if (mDateGroupCount == 2) {
                    if (pair || !LayoutFor(i + 2))
                        return TwoGroupRules();
                    return SingleGroupDate();
                }
                if (distinct || !LayoutFor(i + 2))
                    return ThreeGroupOrder();
                mDateGroupCount = 2;
                return TwoGroupRules();
            }
            if (mDateGroupCount == 1)
                return SingleGroupDate();
            if (mDateGroupCount == 2)
                return TwoGroupDecide();
            return ThreeGroupOrder();
        }
        mDateGroupCount = 3;
    }
    ThreeGroupOrder();
}

void VnFormatCollection::ValueFormat::PointInTimeScanner::ThreeGroupOrder()
{
    const int groups = mDateGroups.size();
    Group a = GroupAt(0);
    Group b = GroupAt(1);
    Group c = GroupAt(2);
    // A date and a time whose first group is four digits long and the second four or six: the
    // first group is the year alone.
    if (a.FixedLength(4) && (b.FixedLength(4) || b.FixedLength(6)) && LayoutFor(groups - 1))
        return SingleGroupDate();

    const int ra = RoleOf(a, true);
    const int rb = RoleOf(b, false);
    const int rc = RoleOf(c, false);
    if ((ra & YearRole) && (rb & MonthRole) && (rc & DayRole)) {
        const int sign = SingleSign();
        if (sign >= 0 && sign == mMinusSeparator)
            Allow(sign, Sign);
        Allow(a.Part, Year);
        Allow(b.Part, Month);
        Allow(c.Part, Day);
        return AssignTimeKinds(groups - mDateGroupCount);
    }
    if ((ra & DayRole) && (rb & DayRole) && (c.Value.Min > 12 || (rc & YearRole))) {
        const bool sameConstant = a.IsConstant() && b.IsConstant() && a.Value.Min == b.Value.Min;
        int order = VnLocaleInfo::DayMonthYear;
        if ((ra & MonthRole) && !sameConstant) {
            if (!(rb & MonthRole)) {
                order = VnLocaleInfo::MonthDayYear;
            } else if (mValueFormat.Owner()->MayAsk() && !mValueFormat.Owner()->SingleEntry()) {
                for (const Group& g : {a, b}) {
                    Allow(g.Part, Month);
                    Allow(g.Part, Day);
                }
                Allow(c.Part, Year);
                return AssignTimeKinds(groups - mDateGroupCount);
            } else {
                const VnLocaleInfo* locale = mValueFormat.Owner()->Locale();
                order = locale ? locale->ShortDateOrder() : VnLocaleInfo::DayMonthYear;
            }
        }
        if (order == VnLocaleInfo::DayMonthYear || order == VnLocaleInfo::MonthDayYear) {
            const bool dayFirst = order == VnLocaleInfo::DayMonthYear;
            Allow(a.Part, dayFirst ? Day : Month);
            Allow(b.Part, dayFirst ? Month : Day);
            Allow(c.Part, Year);
            return AssignTimeKinds(groups - mDateGroupCount);
        }
    }

    // Put the year first.
    if (b.Length.Min >= 4 && a.Length.Max <= 2 && c.Length.Max <= 2) {
        std::swap(a, b);
        std::swap(mDateGroups[0], mDateGroups[1]);
    } else if (c.Length.Min >= 4 && a.Length.Max <= 2 && b.Length.Max <= 2) {
        std::swap(a, c);
        std::swap(mDateGroups[0], mDateGroups[2]);
    }
    auto constantIn = [](const Group& g, int low, int high) {
        return g.IsConstant() && g.Value.Min >= low && g.Value.Max <= high;
    };
    auto within = [](const Group& g, int low, int high) { return g.Value.Min >= low && g.Value.Max <= high; };
    const bool signFirst = mMinusSeparator == 0;
    if (constantIn(a, 1, 12) && constantIn(b, 1, 12) && constantIn(c, 1, 12) && a.Value.Min == b.Value.Min &&
        b.Value.Min == c.Value.Min) {
        if (signFirst && a.Part == 1)
            Allow(0, Sign);
        Allow(a.Part, Year);
        Allow(b.Part, Month);
        Allow(c.Part, Day);
    } else if (a.Length.Min < 4 || b.Length.Max > 2 || c.Length.Max > 2) {
        if (!signFirst) {
            for (const Group& g : {a, b, c}) {
                Allow(g.Part, Year);
                Allow(g.Part, Month);
                Allow(g.Part, Day);
            }
        } else {
            Allow(0, Sign);
            for (const Group& g : {a, b, c}) {
                if (g.Part == 1) {
                    Allow(g.Part, Year);
                } else {
                    Allow(g.Part, Month);
                    Allow(g.Part, Day);
                }
            }
        }
    } else {
        if (signFirst && a.Part == 1)
            Allow(0, Sign);
        Allow(a.Part, Year);
        const bool sameConstant = constantIn(b, 1, 12) && constantIn(c, 1, 12) && b.Value.Min == c.Value.Min;
        if (sameConstant || (within(b, 1, 12) && c.Value.Max > 12)) {
            Allow(b.Part, Month);
            Allow(c.Part, Day);
        } else if (within(c, 1, 12) && b.Value.Max > 12) {
            Allow(b.Part, Day);
            Allow(c.Part, Month);
        } else {
            for (const Group& g : {b, c}) {
                Allow(g.Part, Day);
                Allow(g.Part, Month);
            }
        }
    }
    AssignTimeKinds(groups - mDateGroupCount);
}

void VnFormatCollection::ValueFormat::PointInTimeScanner::TwoGroupRules()
{
    const int groups = mDateGroups.size();
    const Group a = GroupAt(0);
    const Group b = GroupAt(1);
    if (a.FixedLength(6) || a.FixedLength(8))
        return SingleGroupDate();
    const int ra = RoleOf(a, true);
    const int rb = RoleOf(b, false);
    const bool pair = ((rb & MonthRole) && (ra & YearRole)) || ((rb & YearRole) && (ra & MonthRole));
    if ((a.FixedLength(4) || MinusPrecedes(a.Part)) && !(groups == 2 && pair)) {
        for (int i = 0; i <= 3; ++i) {
            const int d = groups - i;
            if (d < 2 || d > 3 || !LayoutFor(i + 1))
                continue;
            const Group first = GroupAt(d - 1);
            const int length = first.Length.Min == first.Length.Max ? first.Length.Min : 0;
            if (length < 1 || (length > 2 && length != 4 && length != 6))
                continue;
            mDateGroupCount = d - 1;
            if (mDateGroupCount == 1)
                return SingleGroupDate();
            if (length <= 2 && !(pair || !LayoutFor(i + 2)))
                return SingleGroupDate();
            return TwoGroupDecide();
        }
        mDateGroupCount = 2;
    }
    TwoGroupDecide();
}

void VnFormatCollection::ValueFormat::PointInTimeScanner::TwoGroupDecide()
{
    const int groups = mDateGroups.size();
    const Group a = GroupAt(0);
    const Group b = GroupAt(1);
    const int ra = RoleOf(a, true);
    const int rb = RoleOf(b, false);
    const bool signFirst = mMinusSeparator == 0;
    const bool sameConstant = a.IsConstant() && b.IsConstant() && a.Value.Min == b.Value.Min && a.Value.Min >= 1 &&
                              a.Value.Min <= 12;
    auto yearMonth = [&](bool withSign) {
        if (withSign)
            Allow(0, Sign);
        Allow(a.Part, Year);
        Allow(b.Part, Month);
    };
    if (sameConstant || (a.Value.Max > 12 && (rb & MonthRole))) {
        yearMonth(signFirst);
    } else if ((ra & MonthRole) && (b.Value.Max > 12 || b.Length.Min >= 4)) {
        Allow(a.Part, Month);
        Allow(b.Part, Year);
    } else if (a.Length.Min >= 4 && (rb & MonthRole)) {
        yearMonth(signFirst);
    } else if (signFirst && (rb & MonthRole)) {
        yearMonth(true);
    } else if ((mValueFormat.Owner()->SingleEntry() || !mValueFormat.Owner()->MayAsk()) &&
               (ra & (YearRole | MonthRole)) && (rb & (YearRole | MonthRole))) {
        const VnLocaleInfo* locale = mValueFormat.Owner()->Locale();
        const int order = locale ? locale->ShortDateOrder() : VnLocaleInfo::DayMonthYear;
        if (order == VnLocaleInfo::MonthDayYear || order == VnLocaleInfo::DayMonthYear) {
            Allow(a.Part, Month);
            Allow(b.Part, Year);
        } else if (order == VnLocaleInfo::YearMonthDay) {
            yearMonth(false);
        }
    } else {
        for (const Group& g : {a, b}) {
            Allow(g.Part, Year);
            Allow(g.Part, Month);
        }
    }
    AssignTimeKinds(groups - mDateGroupCount);
}

void VnFormatCollection::ValueFormat::PointInTimeScanner::MonthNameDate()
{
    mValueFormat.ClearDigitKinds();
    const int groups = mDateGroups.size();
    if (groups == 1)
        return;
    TimeLayouts();
    int f = -1;
    int g = -1;
    for (int p = 0; p < mDateEnd && g < 0; ++p) {
        if (p == mMonthWord)
            Allow(p, MonthName);
        if (p == mWeekdayWord)
            Allow(p, WeekdayName);
        if (mValueFormat.Parts().at(p)->Kind() == DigitPart) {
            if (f < 0)
                f = p;
            else
                g = p;
        }
    }
    mDateGroupCount = (f >= 0) + (g >= 0) + 1;
    if (f < 0)
        return;
    if (g < 0)
        return MonthNameSingle(f);

    const Group fg = GroupOfPart(f);
    const Group gg = GroupOfPart(g);
    if (fg.FixedLength(4) && LayoutFor(1) && (gg.FixedLength(4) || gg.FixedLength(6))) {
        Allow(f, Year);
        mDateGroupCount = 2;
        return AssignTimeKinds(groups - 2);
    }
    if (!fg.FixedLength(4) && !MinusPrecedes(f))
        return MonthNameDecision(2, f, g);
    const int rf = RoleOf(fg, f == mDateGroups.first());
    const int rg = RoleOf(gg, false);
    const bool yearAndDay = ((rf & YearRole) && (rg & DayRole)) || ((rf & DayRole) && (rg & YearRole));
    if (groups == 3 && yearAndDay)
        return MonthNameDecision(2, f, g);
    for (int j = 0; j <= 3; ++j) {
        const int d = groups - j;
        if ((d != 3 && d != 4) || !LayoutFor(j + 1))
            continue;
        const Group first = GroupAt(d - 1);
        const int length = first.Length.Min == first.Length.Max ? first.Length.Min : 0;
        if (length < 1 || (length > 2 && length != 4 && length != 6))
            continue;
        const int count = d - 2;
        if (length <= 2) {
            if (count == 1)
                return MonthNameSingle(f);
            if (!LayoutFor(j + 2) || (rg & DayRole))
                return MonthNameDecision(2, f, g);
            return MonthNameSingle(f);
        }
        return MonthNameDecision(count, f, g);
    }
    MonthNameDecision(2, f, g);
}

void VnFormatCollection::ValueFormat::PointInTimeScanner::MonthNameSingle(int f)
{
    const Group fg = GroupOfPart(f);
    if (MinusPrecedes(f))
        Allow(mMinusSeparator, Sign);
    else if (fg.Length.Max < 4 && fg.Value.Min >= 1 && fg.Value.Max <= 31)
        return;  // a day without a year
    Allow(f, Year);
    mDateGroupCount = 2;
    AssignTimeKinds(mDateGroups.size() - 2);
}

void VnFormatCollection::ValueFormat::PointInTimeScanner::MonthNameDecision(int count, int f, int g)
{
    mDateGroupCount = std::min(count + 1, 3);
    const Group fg = GroupOfPart(f);
    const Group gg = GroupOfPart(g);
    const bool minusF = MinusPrecedes(f);
    const bool minusG = MinusPrecedes(g);
    auto within = [](const Group& group, int low, int high) {
        return group.Value.Min >= low && group.Value.Max <= high;
    };
    auto yearDay = [&](int year, int day, bool withSign) {
        if (withSign)
            Allow(mMinusSeparator, Sign);
        Allow(year, Year);
        Allow(day, Day);
    };
    if (fg.IsConstant() && gg.IsConstant() && fg.Value.Min == gg.Value.Min && within(fg, 1, 28)) {
        if (minusG)
            yearDay(g, f, true);
        else
            yearDay(f, g, minusF);
    } else if (fg.Value.Min >= 32 && within(gg, 1, 28)) {
        yearDay(f, g, minusF);
    } else if (fg.Length.Max <= 2 && gg.Length.Min >= 4) {
        yearDay(g, f, minusG);
    } else if (gg.Length.Max <= 2 && fg.Length.Min >= 4) {
        yearDay(f, g, minusF);
    } else if (minusF) {
        yearDay(f, g, true);
    } else if (minusG) {
        yearDay(g, f, true);
    } else {
        for (int part : {f, g}) {
            Allow(part, Year);
            Allow(part, Day);
        }
    }
    AssignTimeKinds(mDateGroups.size() - mDateGroupCount);
}

void VnFormatCollection::ValueFormat::PointInTimeScanner::NumberFormat()
{
    mValueFormat.ClearDigitKinds();
    if (mMinusSeparator == 0)
        Allow(0, Sign);
    const int s = std::max(mPlusSeparator, mMinusSeparator) == 0 ? 1 : 0;
    const auto& parts = mValueFormat.Parts();
    const int last = mPartCount - 1;
    if (s > last || parts.at(s)->Kind() != DigitPart)
        return;
    if (mValueFormat.TrailingBlankRange(s).Max > 0 && s != last)
        return;
    Allow(s, Integer);
    if (s == last) {
        mValueFormat.RecordCandidate();
        return;
    }
    if (s + 2 != last || parts.at(s + 1)->Kind() != SeparatorPart || parts.at(s + 2)->Kind() != DigitPart)
        return;
    const QString separator = mValueFormat.PartText(s + 1, true);
    const VnLocaleInfo* locale = mValueFormat.Owner()->Locale();
    const QChar decimal = locale ? locale->DecimalSeparator() : QLatin1Char('.');
    if (separator.size() != 1 ||
        !(separator.at(0) == QLatin1Char(',') || separator.at(0) == QLatin1Char('.') || separator.at(0) == decimal))
        return;
    Allow(s + 2, Decimals);
    mValueFormat.RecordCandidate();
}
