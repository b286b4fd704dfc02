#pragma once
#include <QByteArray>
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace rv::test {

// A fresh key and self-signed certificate for 127.0.0.1, made for one test (no key is ever kept
// in the sources). A test that includes this links OpenSSL::Crypto.
struct SelfSignedCertificate
{
    QByteArray keyPem;
    QByteArray certificatePem;

    static SelfSignedCertificate forLoopback()
    {
        SelfSignedCertificate made;
        EVP_PKEY *key = EVP_EC_gen("P-256");
        EXPECT_NE(key, nullptr);
        X509 *certificate = X509_new();
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME *name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(certificate, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
        X509_EXTENSION *address = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
        X509_add_ext(certificate, address, -1);
        X509_EXTENSION_free(address);
        EXPECT_GT(X509_sign(certificate, key, EVP_sha256()), 0);

        BIO *keyOut = BIO_new(BIO_s_mem());
        PEM_write_bio_PrivateKey(keyOut, key, nullptr, nullptr, 0, nullptr, nullptr);
        made.keyPem = bytesOf(keyOut);
        BIO *certificateOut = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(certificateOut, certificate);
        made.certificatePem = bytesOf(certificateOut);
        X509_free(certificate);
        EVP_PKEY_free(key);
        return made;
    }

private:
    static QByteArray bytesOf(BIO *bio)
    {
        char *data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        QByteArray bytes(data, size);
        BIO_free(bio);
        return bytes;
    }
};

} // namespace rv::test
