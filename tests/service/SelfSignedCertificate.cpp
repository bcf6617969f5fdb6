/*
 * Makes a P-256 key and a certificate signed with that same key, then writes both as PEM files to
 * the object's temporary folder. The constructor runs the whole job and turns a failure into a
 * failed test. Owning pointers free the OpenSSL objects on every return.
 */
#include "SelfSignedCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace servicetest {
namespace {

template<typename T, void (*Free)(T *)>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Free), Free>>;

bool writePem(const QString &path, const std::function<int(FILE *)> &write)
{
    FILE *file = std::fopen(path.toLocal8Bit().constData(), "w");
    if (!file)
        return false;
    // The file is closed even after a failed write, and fclose() can itself report data that was
    // not flushed, so both results count.
    const bool written = write(file) == 1;
    return std::fclose(file) == 0 && written;
}

} // namespace

SelfSignedCertificate::SelfSignedCertificate()
{
    EXPECT_TRUE(create()) << "cannot make a test certificate";
}

bool SelfSignedCertificate::create() const
{
    const Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
    const Owned<X509, X509_free> certificate(X509_new());
    if (!key || !certificate)
        return false;
    X509 *cert = certificate.get();
    // The field counts from zero: 2 means X.509 version 3, which extensions need.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key.get());
    X509_NAME *name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(
        name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("localhost"), -1, -1, 0);
    // The issuer is the subject itself, as a self-signed certificate requires.
    X509_set_issuer_name(cert, name);
    X509V3_CTX context;
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    for (const auto &[nid, value] : {std::pair {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
             std::pair {NID_basic_constraints, "critical,CA:TRUE"}}) {
        // X509_add_ext() stores a copy, so this one is still freed here.
        const Owned<X509_EXTENSION, X509_EXTENSION_free> extension(
            X509V3_EXT_conf_nid(nullptr, &context, nid, value));
        if (!extension || !X509_add_ext(cert, extension.get(), -1))
            return false;
    }
    return X509_sign(cert, key.get(), EVP_sha256()) > 0 && writePem(keyPath(), [&](FILE *file) {
        return PEM_write_PrivateKey(file, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    }) && writePem(certificatePath(), [&](FILE *file) { return PEM_write_X509(file, cert); });
}

} // namespace servicetest
