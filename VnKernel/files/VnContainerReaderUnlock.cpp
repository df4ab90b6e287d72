// Making the entries of a protected container readable: passwords, signatures and the user's
// keys, asked for through the front end.
#include "files/VnContainerReader.h"

#include "base/VnApplicationHooks.h"
#include "base/VnCredentials.h"
#include "base/VnException.h"
#include "base/VnText.h"
#include "crypto/VnEncrKeyStore.h"
#include "crypto/VnEncrKeysNetworkStorage.h"
#include "files/VnContainerEntry.h"
#include "files/VnPasswordCipher.h"

#include "VnGui.h"

#include <QBuffer>
#include <QCursor>
#include <QCoreApplication>
#include <QDomDocument>
#include <QGuiApplication>
#include <QLocale>
#include <QStandardItemModel>

namespace {

const QString kKeysEntry = QStringLiteral("Keys");
const QString kOldKeysEntry = QStringLiteral("Keys.xml");

QString UnlockText(const char* text)
{
    return QCoreApplication::translate("VnContainerReader", text);
}

// The arrow as override cursor while the user is asked.
class ArrowCursor
{
public:
    ArrowCursor() : mSet(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (mSet)
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~ArrowCursor()
    {
        if (mSet)
            QGuiApplication::restoreOverrideCursor();
    }
    ArrowCursor(const ArrowCursor&) = delete;
    ArrowCursor& operator=(const ArrowCursor&) = delete;

private:
    const bool mSet;
};

// The table of the password dialog: one row per candidate key, newest first.
std::unique_ptr<QStandardItemModel> KeyTable(const QVector<VnClContextPtr>& candidates)
{
    auto table = std::make_unique<QStandardItemModel>(0, 5);
    table->setHorizontalHeaderLabels({UnlockText("Name"), UnlockText("E-mail"), UnlockText("Created"),
                                      UnlockText("Status"), UnlockText("Id")});
    for (const VnClContextPtr& key : candidates) {
        const QStringList texts = {key->Owner(), key->EMail(),
                                   QLocale().toString(key->CreationTime().toLocalTime(), QLocale::ShortFormat),
                                   key->IsRevoked() ? UnlockText("Revoked") : UnlockText("Active"), key->Identifier()};
        QList<QStandardItem*> row;
        for (int column = 0; column < texts.size(); ++column) {
            auto* item = new QStandardItem(texts[column]);
            item->setData(column == 2 ? QVariant(key->CreationTime()) : QVariant(texts[column]), Qt::UserRole);
            item->setEditable(false);
            row << item;
        }
        table->appendRow(row);
    }
    table->setSortRole(Qt::UserRole);
    table->sort(2, Qt::DescendingOrder);
    return table;
}

}  // namespace

bool VnContainerReader::PasswordMatches(const QString& password) const
{
    for (const VnContainerEntry* entry : mEntries)
        if (entry && entry->encryption != 0)
            return entry->VerifyPassword(password);
    return false;
}

bool VnContainerReader::Unlock(VnGui* gui)
{
    mSettings.limitedAccess = false;
    switch (mSettings.type) {
    case VnContainerSettings::None:
        return true;
    case VnContainerSettings::Password: {
        const ArrowCursor cursor;
        return UnlockWithPassword(gui);
    }
    case VnContainerSettings::PublicKey:
    case VnContainerSettings::PublicKeySigned: {
        const ArrowCursor cursor;
        return UnlockWithKeys(gui);
    }
    case VnContainerSettings::Signed: {
        const ArrowCursor cursor;
        return UnlockSigned();
    }
    default:
        if (gui)
            gui->Message(QString(), UnlockText("Encryption method not supported"));
        return false;
    }
}

bool VnContainerReader::UnlockWith(VnContainerSettings& settings, VnGui* gui)
{
    if (mSettings.type == VnContainerSettings::None) {
        settings = VnContainerSettings();
        return true;
    }
    if (mSettings.type == VnContainerSettings::Password && settings.type == VnContainerSettings::Password &&
        PasswordMatches(settings.password)) {
        mSettings.password = settings.password;
        return true;
    }
    if (!Unlock(gui))
        return false;
    settings = mSettings;
    return true;
}

bool VnContainerReader::UnlockWithPassword(VnGui* gui)
{
    if (!gui)
        return false;
    for (bool first = true;; first = false) {
        const QString prompt = first ? UnlockText("%1 is encrypted. Please enter the password.")
                                     : UnlockText("Incorrect password for %1. Please try again.");
        QString password;
        if (gui->GetText(QString(), prompt.arg(mFileName), VnGui::EchoMode::Password, QString(),
                         VnGui::Ok | VnGui::Cancel, password) != VnGui::Ok)
            return false;
        if (PasswordMatches(password)) {
            mSettings.password = password;
            return true;
        }
    }
}

QString VnContainerReader::ProtectedEntryName() const
{
    return FindEntry(QStringLiteral("Vnab")) ? QStringLiteral("Vnab") : QStringLiteral("Vnax");
}

void VnContainerReader::ReadInner(const QByteArray& content)
{
    QByteArray bytes = content;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Read(&buffer);
}

bool VnContainerReader::UnlockSigned()
{
    mSettings.recipients = VnEncrKeyStore::Instance().Certificates();
    const QString name = ProtectedEntryName();
    QByteArray content = EntryData(name);
    bool signatureOk = false;
    VnClContextPtr signer;
    VerifyAndDecrypt(content, signatureOk, signer);
    mSettings.signer = signer;
    // Content without a signature is not verified content: it takes a signer the store knows.
    if (signatureOk && signer) {
        RemoveEntry(name);
        ReadInner(content);
        mSettings.type = VnContainerSettings::Signed;
        return true;
    }
    Vn::Kernel::Warning(UnlockText("Verify file"),
                        UnlockText("Signature was not ok, or you do not have the correct certificate to verify "
                                   "this file."),
                        Vn::Kernel::WarningOkButton, 0);
    return false;
}

VnEncrKeyStore VnContainerReader::ReadKeyList()
{
    QByteArray xml;
    if (VnContainerEntry* keys = FindEntry(kKeysEntry))
        xml = keys->Data(Vn::Kernel::KeyListPassword());
    else
        xml = EntryData(kOldKeysEntry);
    QDomDocument document;
    document.setContent(QString::fromUtf8(xml));
    const QDomElement root = document.documentElement();
    if (root.tagName() != VnEncrKeyStore::RootTag())
        throw VnUserException(Vn::Kernel::ExceptionText("Invalid certificate file"));
    VnEncrKeyStore keyList;
    keyList.ReadXml(root);
    return keyList;
}

VnClContextPtr VnContainerReader::AskForKey(VnGui* gui, const QVector<VnClContextPtr>& candidates, QString& password)
{
    const std::unique_ptr<QStandardItemModel> table = KeyTable(candidates);
    const bool one = candidates.size() == 1;
    const QString details = one ? UnlockText("This is the key you can use to unlock the model.")
                                : UnlockText("These are the keys you can use to unlock the model. Enter your password "
                                             "for one of them.");
    bool storePassword = true;
    for (bool failed = false;; failed = true) {
        QString prompt;
        if (one)
            prompt = (failed ? UnlockText("The password did not match %1's encryption key, please try again.")
                             : UnlockText("Please enter the password for %1's encryption key."))
                         .arg(candidates.first()->Owner());
        else if (gui->Style() == VnGui::Touch)
            prompt = failed ? UnlockText("The password did not match any of your encryption keys in the model, "
                                         "please try again.")
                            : UnlockText("Please enter the password for one of your encryption keys in the model.");
        else
            prompt = (failed ? UnlockText("The password did not match any of the encryption keys listed under %1, "
                                          "please try again.")
                             : UnlockText("Please enter the password for one of the encryption keys listed under %1."))
                         .arg(Vn::Kernel::QuotedCommandName(UnlockText("Details")));
        QString user;
        QString entered;
        if (!gui->GetLogin(QString(), prompt, user, entered, storePassword, details, table.get()))
            return nullptr;
        for (const VnClContextPtr& candidate : candidates) {
            if (candidate->Unlock(entered)) {
                if (storePassword)
                    VnCredentials::Store(Vn::Kernel::KeyCredentials, candidate->Identifier(), candidate->Owner(),
                                         entered);
                password = entered;
                return candidate;
            }
        }
    }
}

bool VnContainerReader::UnlockWithKeys(VnGui* gui)
{
    VnEncrKeyStore& store = VnEncrKeyStore::Instance();
    for (int pass = 0; pass < 2; ++pass) {
        VnEncrKeyStore keyList = ReadKeyList();
        QVector<VnClContextPtr> candidates;
        QVector<int> revoked;
        for (const VnClContextPtr& certificate : keyList.Certificates()) {
            const VnClContextPtr key = store.PrivateKey(certificate->Identifier());
            if (!key || key == store.SystemKey())
                continue;
            candidates << key;
            if (key->IsRevoked())
                revoked << certificate->Handle();
        }

        // A key already loaded, a key whose password the vault keeps, or the user's choice.
        VnClContextPtr chosen;
        QString password;
        for (const VnClContextPtr& candidate : candidates)
            if (!chosen && candidate->IsLoaded())
                chosen = candidate;
        for (const VnClContextPtr& candidate : candidates) {
            QString user;
            QString stored;
            if (!chosen && VnCredentials::Read(Vn::Kernel::KeyCredentials, candidate->Identifier(), user, stored) &&
                candidate->Unlock(stored)) {
                chosen = candidate;
                password = stored;
            }
        }
        bool cancelled = false;
        if (!chosen && !candidates.isEmpty() && gui) {
            chosen = AskForKey(gui, candidates, password);
            cancelled = !chosen;
        }
        bool systemKey = false;
        if (!chosen && mSystemKeyAllowed && store.SystemKey()) {
            chosen = store.SystemKey();
            password = VnEncrKeyStore::SystemKeyPassword();
            systemKey = true;
            mSettings.limitedAccess = true;
        }
        if (chosen) {
            mSettings.signingKey = chosen;
            mSettings.password = password;
            for (int handle : revoked)
                keyList.RemoveByHandle(handle);
            mSettings.recipients = keyList.Certificates();
        }

        const QString name = ProtectedEntryName();
        QByteArray content = EntryData(name);
        bool signatureOk = false;
        VnClContextPtr signer;
        // Without a key this still tells a bad signature from a missing key.
        const bool decrypted = VerifyAndDecrypt(content, signatureOk, signer);
        if (chosen && decrypted) {
            if (systemKey && cancelled && gui &&
                gui->MessageWithButtons(
                    VnGui::Icon::Information, QString(),
                    UnlockText("You cancelled password input for your encryption key. This shared model can be "
                               "opened even without your key. However, your access will be limited to a subset of "
                               "features."),
                    {UnlockText("Open with limited features"), UnlockText("Cancel")}) != 0)
                return false;
            if (!mSettings.limitedAccess && gui)
                gui->SetKeyList(keyList);
            mSettings.signer = signer;
            RemoveEntry(kKeysEntry);
            RemoveEntry(kOldKeysEntry);
            RemoveEntry(name);
            ReadInner(content);
            mSettings.type = signer ? VnContainerSettings::PublicKeySigned : VnContainerSettings::PublicKey;
            const VnEncrKeyStore unknown = store.CertificatesNotIn(keyList);
            if (!unknown.IsEmpty())
                mSettings.unknownRecipients = unknown;
            return true;
        }

        if (systemKey && cancelled)
            return false;
        const QString error =
            systemKey || signatureOk
                ? UnlockText("You do not have the correct private key to open this file.")
                : UnlockText("Signature was not ok, or you do not have the correct certificate to verify this file.");
        if (pass == 0) {
            const QString question =
                error + QLatin1Char('\n') +
                UnlockText("Do you want to download your keys from the key service and try again?");
            if (!gui || gui->Question(ProductName(), question, VnGui::Yes | VnGui::No) != VnGui::Yes)
                return false;
            if (VnEncrKeysNetworkStorage* service = gui->KeyNetworkStorage())
                service->DownloadMyKeys(false);
            continue;
        }
        Vn::Kernel::Warning(ProductName(), error, Vn::Kernel::WarningOkButton, 0);
        return false;
    }
    return false;
}
