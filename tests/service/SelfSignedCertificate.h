#pragma once

#include <QString>
#include <QTemporaryDir>

namespace servicetest {

// A fresh key and a self-signed certificate for 127.0.0.1 and localhost, as
// PEM files in a temporary folder; the certificate is its own authority.
class SelfSignedCertificate {
public:
    SelfSignedCertificate();

    QString certificatePath() const { return m_dir.filePath(QStringLiteral("cert.pem")); }
    QString keyPath() const { return m_dir.filePath(QStringLiteral("key.pem")); }

private:
    bool create() const;

    QTemporaryDir m_dir;
};

} // namespace servicetest
