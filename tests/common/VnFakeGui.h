#pragma once

#include "crypto/VnEncrKeyStore.h"
#include "crypto/VnEncrKeysNetworkStorage.h"

#include "VnGui.h"

#include <QStandardItemModel>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// A front end that answers from scripts and records what it was asked. An empty script answers
// Cancel (or the last button) so that a loop of questions always ends.
class VnFakeGui : public VnGui, public VnEncrKeysNetworkStorage
{
public:
    struct LoginAnswer
    {
        bool accept = true;
        QString password;
        bool storePassword = true;
    };
    struct LoginRequest
    {
        QString prompt;
        QString details;
        bool storePassword = false;
        QVector<QStringList> keyRows;  // display texts of the key table
    };

    GuiStyle style = Desktop;
    QStringList textAnswers;  // GetText: each answer is OK with that text
    QVector<LoginAnswer> loginAnswers;
    QVector<int> buttonAnswers;  // MessageWithButtons: button index
    QVector<int> questionAnswers;  // Question: the button
    std::function<void()> downloadKeys;  // null: the front end has no key service

    QStringList textLabels;
    QVector<LoginRequest> logins;
    QStringList messages;  // Message, MessageWithButtons and Question texts in order
    int downloads = 0;
    bool hasKeyList = false;
    VnEncrKeyStore keyList;

    GuiStyle Style() const override { return style; }

    int GetText(const QString&, const QString& label, EchoMode, const QString&, int, QString& text) override
    {
        textLabels << label;
        if (textAnswers.isEmpty())
            return Cancel;
        text = textAnswers.takeFirst();
        return Ok;
    }

    bool GetLogin(const QString&, const QString& prompt, QString&, QString& password, bool& storePassword,
                  const QString& details, QStandardItemModel* keys) override
    {
        LoginRequest request{prompt, details, storePassword, {}};
        for (int row = 0; keys && row < keys->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < keys->columnCount(); ++column)
                cells << keys->item(row, column)->text();
            request.keyRows << cells;
        }
        logins << request;
        if (loginAnswers.isEmpty())
            return false;
        const LoginAnswer answer = loginAnswers.takeFirst();
        password = answer.password;
        storePassword = answer.storePassword;
        return answer.accept;
    }

    void Message(const QString&, const QString& text) override { messages << text; }

    int MessageWithButtons(Icon, const QString&, const QString& text, const QStringList& buttons) override
    {
        messages << text;
        return buttonAnswers.isEmpty() ? buttons.size() - 1 : buttonAnswers.takeFirst();
    }

    int Question(const QString&, const QString& text, int) override
    {
        messages << text;
        return questionAnswers.isEmpty() ? No : questionAnswers.takeFirst();
    }

    void SetKeyList(const VnEncrKeyStore& list) override
    {
        keyList = list;
        hasKeyList = true;
    }

    VnEncrKeysNetworkStorage* KeyNetworkStorage() override { return downloadKeys ? this : nullptr; }

    void DownloadMyKeys(bool silent) override
    {
        if (!silent)
            ++downloads;
        downloadKeys();
    }
};
