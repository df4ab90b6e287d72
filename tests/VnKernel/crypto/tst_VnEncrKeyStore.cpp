#include "base/VnException.h"
#include "base/VnFolders.h"
#include "crypto/VnClContext.h"
#include "crypto/VnEncrKeyStore.h"

#include "VnTemporarySettings.h"
#include "VnTestKeys.h"
#include "VnTestSupport.h"

#include <QDomDocument>
#include <QSettings>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

namespace {

const VnTestKey& OwnKey()
{
    static const VnTestKey key = MakeTestKey(QStringLiteral("Åsa Öberg"), QStringLiteral("asa@example.org"),
                                             QStringLiteral("own password"), "EC", -3600);
    return key;
}
const VnTestKey& FriendKey()
{
    static const VnTestKey key = MakeTestKey(QStringLiteral("Friend"), QStringLiteral("friend@example.org"),
                                             QStringLiteral("friend password"));
    return key;
}

QStringList OwnersOf(const QVector<VnClContextPtr>& list)
{
    QStringList owners;
    for (const VnClContextPtr& context : list)
        owners << context->Owner();
    return owners;
}

TEST(VnClContext, CertificateFieldsAndIdentifierComeFromTheCertificate)
{
    const VnClContextPtr certificate = OwnKey().Certificate();
    const VnClContextPtr key = OwnKey().PrivateKey();
    EXPECT_EQ(QStringLiteral("Åsa Öberg"), certificate->Owner());
    EXPECT_EQ(QStringLiteral("asa@example.org"), certificate->EMail());
    EXPECT_EQ(32, certificate->Identifier().size());
    EXPECT_EQ(certificate->Identifier(), key->Identifier());
    EXPECT_NE(certificate->Identifier(), FriendKey().Certificate()->Identifier());
    EXPECT_LE(qAbs(certificate->CreationTime().secsTo(QDateTime::currentDateTimeUtc().addSecs(-3600))), 60);
    EXPECT_TRUE(certificate->IsLoaded());
    EXPECT_FALSE(certificate->IsPrivateKey());
    EXPECT_FALSE(certificate->Unlock(QStringLiteral("own password")));
}

TEST(VnClContext, PrivateKeyLoadsOnlyWithItsPassword)
{
    const VnClContextPtr key = OwnKey().PrivateKey();
    EXPECT_EQ(-1, key->Handle());
    EXPECT_FALSE(key->Unlock(QStringLiteral("wrong")));
    EXPECT_FALSE(key->Unlock(QString()));
    EXPECT_EQ(-1, key->Handle());
    EXPECT_EQ(nullptr, key->Key());
    EXPECT_TRUE(key->Unlock(QStringLiteral("own password")));
    EXPECT_GE(key->Handle(), 0);
    EXPECT_NE(nullptr, key->Key());
    // A key paired with another key's certificate never loads.
    const VnClContextPtr mismatched = VnClContext::FromPrivateKey(OwnKey().encryptedKey, FriendKey().certificate);
    EXPECT_FALSE(mismatched->Unlock(QStringLiteral("own password")));
}

TEST(VnClContext, BytesWithoutCertificateAreRefused)
{
    const QByteArray cases[] = {QByteArray(), QByteArray("not a certificate"), OwnKey().certificate.left(50),
                                OwnKey().certificate + "trailing"};
    for (const QByteArray& bytes : cases) {
        try {
            VnClContext::FromCertificate(bytes);
            ADD_FAILURE() << bytes.size();
        } catch (const VnUserException& error) {
            EXPECT_EQ(QStringLiteral("Invalid certificate"), error.Message());
        }
    }
}

TEST(VnEncrKeyStore, KeyListIsOrderedByHandleAndRemovesByHandle)
{
    const VnClContextPtr first = FriendKey().Certificate();
    const VnClContextPtr second = OwnKey().Certificate();
    VnEncrKeyStore list;
    list.AddCertificate(second);
    list.AddCertificate(first);
    list.AddCertificate(second);
    EXPECT_EQ((QVector<VnClContextPtr>{first, second, second}), list.Certificates());
    EXPECT_EQ(2, list.RemoveByHandle(second->Handle()));
    EXPECT_EQ(0, list.RemoveByHandle(second->Handle()));
    EXPECT_EQ(QVector<VnClContextPtr>{first}, list.Certificates());
}

TEST(VnEncrKeyStore, OwnKeysAndTheCertificatesNotInTheStore)
{
    VnEncrKeyStore store;
    store.AddPrivateKey(OwnKey().PrivateKey());
    EXPECT_EQ(QStringList{QStringLiteral("Åsa Öberg")}, OwnersOf(store.Certificates()));
    ASSERT_FALSE(store.PrivateKey(OwnKey().Certificate()->Identifier()).isNull());
    EXPECT_TRUE(store.PrivateKey(FriendKey().Certificate()->Identifier()).isNull());

    VnEncrKeyStore keyList;
    keyList.AddCertificate(OwnKey().Certificate());
    keyList.AddCertificate(FriendKey().Certificate());
    EXPECT_EQ(QStringList{QStringLiteral("Friend")}, OwnersOf(store.CertificatesNotIn(keyList).Certificates()));
}

TEST(VnEncrKeyStore, KeyListTravelsAsXml)
{
    VnEncrKeyStore keyList;
    keyList.AddCertificate(OwnKey().Certificate());
    keyList.AddCertificate(FriendKey().Certificate());
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(-1);
    keyList.WriteXml(writer);

    QDomDocument document;
    ASSERT_TRUE(document.setContent(QString::fromUtf8(xml)));
    const QDomElement root = document.documentElement();
    EXPECT_EQ(VnEncrKeyStore::RootTag(), root.tagName());
    EXPECT_EQ(QStringLiteral("friend@example.org"),
              root.firstChildElement().nextSiblingElement().attribute(QStringLiteral("EMail")));
    VnEncrKeyStore read;
    read.ReadXml(root);
    ASSERT_EQ(2, read.Certificates().size());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(keyList.Certificates()[i]->Identifier(), read.Certificates()[i]->Identifier());
        EXPECT_EQ(keyList.Certificates()[i]->Owner(), read.Certificates()[i]->Owner());
    }

    // The identifier comes from the certificate, never from the attributes.
    QString forged = QString::fromUtf8(xml);
    forged.replace(OwnKey().Certificate()->Identifier(), QStringLiteral("0123456789abcdef0123456789abcdef"));
    ASSERT_TRUE(document.setContent(forged));
    VnEncrKeyStore readForged;
    readForged.ReadXml(document.documentElement());
    EXPECT_TRUE(readForged.HasCertificate(OwnKey().Certificate()->Identifier()));
}

TEST(VnEncrKeyStore, KeyListWithBrokenCertificateIsRefused)
{
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QStringLiteral(
        "<encr:Keys xmlns:encr=\"urn:x\"><encr:PublicKey Owner=\"X\">bm90IGEgY2VydA==</encr:PublicKey></encr:Keys>")));
    VnEncrKeyStore list;
    try {
        list.ReadXml(document.documentElement());
        ADD_FAILURE();
    } catch (const VnUserException& error) {
        EXPECT_EQ(QStringLiteral("Invalid certificate file"), error.Message());
    }
}

TEST(VnEncrKeyStore, SystemKeyComesFromTheSettings)
{
    VnTemporarySettings temporary;
    ASSERT_TRUE(temporary.IsValid());
    const VnTestKey system = MakeTestKey(QStringLiteral("System"), QStringLiteral("system@example.org"),
                                         QStringLiteral("system password"));
    {
        VnEncrKeyStore store;
        store.LoadSystemKey();
        EXPECT_TRUE(store.SystemKey().isNull());
        EXPECT_TRUE(store.SystemCertificate().isNull());
    }
    auto settings = Vn::Kernel::ApplicationSettings();
    settings->setValue(QStringLiteral("SystemKey"), QString::fromLatin1(system.encryptedKey.toBase64()));
    settings->setValue(QStringLiteral("SystemCertificate"), QString::fromLatin1(system.certificate.toBase64()));
    settings->setValue(QStringLiteral("SystemKeyPassword"), QStringLiteral("system password"));
    settings->sync();
    {
        VnEncrKeyStore store;
        store.LoadSystemKey();
        ASSERT_FALSE(store.SystemKey().isNull());
        ASSERT_FALSE(store.SystemCertificate().isNull());
        EXPECT_EQ(store.SystemKey()->Identifier(), store.SystemCertificate()->Identifier());
        EXPECT_TRUE(store.SystemKey()->Unlock(VnEncrKeyStore::SystemKeyPassword()));
    }
    settings->setValue(QStringLiteral("SystemCertificate"), QStringLiteral("broken"));
    settings->sync();
    VnEncrKeyStore store;
    store.LoadSystemKey();
    EXPECT_TRUE(store.SystemKey().isNull());
}

}  // namespace
