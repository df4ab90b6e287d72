#include "tokens/VnToken.h"

#include "VnNamedObject.h"
#include "base/VnException.h"
#include "model/VnModel.h"
#include "objects/VnSymbolTable.h"
#include "tokens/VnKeyword.h"
#include "tokens/VnReservedWords.h"
#include "tokens/VnTokenlist.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>

namespace {

constexpr quint8 kEndRecord = 0;
constexpr quint8 kEndWithLayoutRecord = 23;
constexpr quint8 kTokenRecord = 0x40;

[[noreturn]] void RaiseDamaged()
{
    throw VnUserException(QCoreApplication::translate("VnToken", "The stored tokens are damaged."));
}

void WriteBytes(QDataStream& out, const QByteArray& bytes)
{
    out << quint32(bytes.size());
    out.writeRawData(bytes.constData(), bytes.size());
}

QByteArray ReadBytes(QDataStream& in, QIODevice& device)
{
    quint32 size = 0;
    in >> size;
    if (in.status() != QDataStream::Ok || size > quint64(device.bytesAvailable()))
        RaiseDamaged();
    QByteArray bytes(static_cast<int>(size), Qt::Uninitialized);
    if (in.readRawData(bytes.data(), static_cast<int>(size)) != static_cast<int>(size))
        RaiseDamaged();
    return bytes;
}

QString ReadString(QDataStream& in, QIODevice& device)
{
    return QString::fromUtf8(ReadBytes(in, device));
}

// The built-in object of a kind and number: the owner's model's, else the process-wide one.
VnNamedObject* StoredBuiltInObject(const VnNamedObject* owner, qint32 kind, qint32 id)
{
    const VnModel* model = owner ? owner->Model() : nullptr;
    if (model && model->SymbolTable()) {
        if (VnNamedObject* object = model->SymbolTable()->PredefinedObject(kind, id))
            return object;
    }
    if (kind == VnNamedObject::KeywordKind)
        return VnReservedWords::Keyword(id);
    return VnTokenlist::BuiltInObjectOf(kind, id);
}

}  // namespace

void VnToken::RToken::Store(QIODevice& device, uint32_t layout) const
{
    QDataStream out(&device);
    if (Kind() == EndKind) {
        if (layout == 0) {
            out << kEndRecord;
        } else {
            out << kEndWithLayoutRecord << quint32(layout);
        }
        return;
    }
    // Destroyed names are stored as the name they showed.
    const int kind = Kind() == DestroyedNameKind ? int(NameTextKind) : Kind();
    const uint32_t kindWord = Kind() == DestroyedNameKind ? uint32_t(NameTextKind) : mKindWord;
    out << quint8(kTokenRecord + kind) << quint32(layout) << quint32(kindWord);
    switch (kind) {
    case IntegerKind:
        out << qint32(mPayload.integer);
        WriteBytes(out, mText);
        break;
    case RealKind:
        // A formatted number keeps its text only.
        if (!(mKindWord & VerbatimFlag))
            out << mPayload.real;
        WriteBytes(out, mText);
        break;
    case NameKind: {
        const VnNamedObject* object = mPayload.object;
        const bool builtIn = object && object->PredefinedId() >= 0;
        out << quint8(builtIn ? 1 : 0);
        if (builtIn) {
            out << qint32(object->Kind()) << qint32(object->PredefinedId());
        } else {
            const RToken names(object ? object->Names() : QList<VnNameEntry>());
            WriteBytes(out, names.mText);
            WriteBytes(out, VnNamedObject::LocaleName(names.mPayload.configuration).toUtf8());
        }
        break;
    }
    case NameTextKind:
        WriteBytes(out, Kind() == DestroyedNameKind ? AsText(nullptr, 0).toUtf8() : mText);
        WriteBytes(out, Kind() == DestroyedNameKind ? QByteArray()
                                                    : VnNamedObject::LocaleName(mPayload.configuration).toUtf8());
        break;
    case PendingTextKind:
        WriteBytes(out, mText);
        WriteBytes(out, VnNamedObject::LocaleName(mPayload.configuration).toUtf8());
        break;
    default:
        WriteBytes(out, mText);
        break;
    }
}

bool VnToken::RToken::Read(QIODevice& device, const VnNamedObject* owner, uint32_t* layout, VnToken* token)
{
    if (device.atEnd())
        return false;
    QDataStream in(&device);
    quint8 tag = 0;
    in >> tag;
    if (tag == kEndRecord || tag == kEndWithLayoutRecord) {
        quint32 word = 0;
        if (tag == kEndWithLayoutRecord)
            in >> word;
        if (in.status() != QDataStream::Ok)
            RaiseDamaged();
        *layout = word;
        *token = VnToken(EmptyRecord());
        return true;
    }
    quint32 word = 0;
    quint32 kindWord = 0;
    in >> word >> kindWord;
    const int kind = tag - kTokenRecord;
    if (in.status() != QDataStream::Ok || tag < kTokenRecord || kind != int(kindWord & KindMask))
        RaiseDamaged();
    VnToken read;
    switch (kind) {
    case IntegerKind: {
        qint32 value = 0;
        in >> value;
        const QString text = ReadString(in, device);
        read = VnToken(new RToken(text, int32_t(value)));
        break;
    }
    case RealKind: {
        double value = 0.0;
        if (!(kindWord & VerbatimFlag))
            in >> value;
        const QString text = ReadString(in, device);
        read = VnToken(kindWord & VerbatimFlag ? MakeFormattedNumber(text, nullptr) : new RToken(text, value));
        break;
    }
    case TextKind:
    case PlaceholderKind:
        read = VnToken(new RToken(ReadString(in, device), KindCode(kind), kindWord));
        break;
    case NameKind: {
        quint8 builtIn = 0;
        in >> builtIn;
        if (builtIn) {
            qint32 objectKind = 0;
            qint32 id = -1;
            in >> objectKind >> id;
            VnNamedObject* object =
                in.status() == QDataStream::Ok ? StoredBuiltInObject(owner, objectKind, id) : nullptr;
            if (!object)
                RaiseDamaged();
            read = VnToken(new RToken(object, (kindWord & NameFormsFlag) != 0));
        } else {
            RToken* names = new RToken(QString(), nullptr, true, false);
            read = VnToken(names);
            names->mText = ReadBytes(in, device);
            names->mPayload.configuration = VnNamedObject::LocaleByName(ReadString(in, device));
        }
        break;
    }
    case NameTextKind: {
        const QByteArray text = ReadBytes(in, device);
        const QString locale = ReadString(in, device);
        RToken* name = new RToken(QString(), VnNamedObject::LocaleByName(locale), false, false);
        read = VnToken(name);
        name->mText = text;
        name->mKindWord = NameTextKind | (kindWord & (NameFormsFlag | CellReferenceFlag));
        break;
    }
    case PendingTextKind: {
        const QString text = ReadString(in, device);
        read = VnToken(MakePendingText(text, VnNamedObject::LocaleByName(ReadString(in, device))));
        break;
    }
    case ValueArrayKind: {
        // Only the kind words of packed values; their width decides the element count.
        const uint32_t type = kindWord & 0xFFF;
        if (kindWord != type || (type != ErrorArray && type != LogicalArray && type != IntegerArray &&
                                 type != OrdinalArray && type != ShortRealArray && type != LongRealArray))
            RaiseDamaged();
        RToken* values = new RToken();
        read = VnToken(values);
        values->mKindWord = type;
        values->mText = ReadBytes(in, device);
        break;
    }
    default:
        RaiseDamaged();
    }
    if (in.status() != QDataStream::Ok)
        RaiseDamaged();
    *layout = word;
    *token = std::move(read);
    return true;
}
