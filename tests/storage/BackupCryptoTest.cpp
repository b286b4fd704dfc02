/*
 * Checks key derivation against known answers, then the sealed form of a backup and the reasons
 * for which open() refuses one. A sealed file is a 5-byte header, a 16-byte salt and a box of
 * 12-byte nonce, ciphertext and 16-byte tag; the offsets used throughout come from that layout.
 * The tests seal with the shared passphrase, alter the result or the passphrase, and read the
 * error case through openFailure. The distinction they guard is between badFormat, a damaged file,
 * and wrongPassphrase.
 */
#include "storage/BackupCrypto.h"
#include "storage/BackupError.h"

#include <gtest/gtest.h>

#include <functional>

namespace BackupCrypto = rv::BackupCrypto;
using rv::BackupError;

namespace {

struct Pbkdf2Case
{
    const char *name;
    int rounds;
    const char *hex;
};

class Pbkdf2KnownAnswer : public testing::TestWithParam<Pbkdf2Case> {};

// Gives the case with which open() refuses the file. If the file opens after all, a test failure
// is recorded and ioFailure is returned, a case that no test here expects.
BackupError::Case openFailure(const QByteArray &file, const QString &passphrase)
{
    try {
        BackupCrypto::open(file, passphrase);
    } catch (const BackupError &error) {
        return error.value();
    }
    ADD_FAILURE() << "the file opened";
    return BackupError::ioFailure;
}

const QString passphrase = QStringLiteral("correto cavalo bateria");

} // namespace

TEST_P(Pbkdf2KnownAnswer, MatchesTheStandardVectors)
{
    // 32 bytes are asked for, which gives the 64 hexadecimal digits of the expected value.
    const QByteArray key = BackupCrypto::pbkdf2SHA256("password", "salt", GetParam().rounds, 32);
    EXPECT_EQ(key.toHex(), QByteArray(GetParam().hex));
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, Pbkdf2KnownAnswer,
    testing::Values(Pbkdf2Case{"One", 1, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
                    Pbkdf2Case{"FourThousandNinetySix", 4096,
                               "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"}),
    [](const testing::TestParamInfo<Pbkdf2Case> &info) { return std::string(info.param.name); });

TEST(BackupCrypto, SealedFileIsHeaderSaltAndBoxAndOpensWithItsPassphrase)
{
    const QByteArray archive = QByteArrayLiteral("bplist00 pretend archive");
    const QByteArray first = BackupCrypto::seal(archive, passphrase);
    const QByteArray second = BackupCrypto::seal(archive, passphrase);

    // 49 is 5 for the header, 16 for the salt, 12 for the nonce and 16 for the tag. The 24 bytes
    // of this archive give a file of 73, so the ciphertext is as long as its plaintext.
    EXPECT_EQ(first.size(), archive.size() + 49);
    EXPECT_TRUE(first.startsWith(QByteArrayLiteral("TPBK\x01")));
    EXPECT_NE(first.mid(5, 16), second.mid(5, 16));     // new salt
    EXPECT_NE(first.mid(21), second.mid(21));           // new nonce and ciphertext
    EXPECT_EQ(BackupCrypto::open(first, passphrase), archive);
    EXPECT_EQ(BackupCrypto::open(second, passphrase), archive);
    EXPECT_EQ(openFailure(first, QStringLiteral("outra senha")), BackupError::wrongPassphrase);
}

TEST(BackupCrypto, HeaderProblemsAreBadFormat)
{
    const QByteArray file = BackupCrypto::seal(QByteArrayLiteral("archive"), passphrase);

    // 21 bytes are exactly header and salt, with no box behind them.
    EXPECT_EQ(openFailure(file.left(21), passphrase), BackupError::badFormat);
    QByteArray versionTwo = file;
    // Byte 4 is the version, right after the four letters of the signature.
    versionTwo[4] = 2;
    EXPECT_EQ(openFailure(versionTwo, passphrase), BackupError::badFormat);
    QByteArray otherMagic = file;
    otherMagic[0] = 'X';
    EXPECT_EQ(openFailure(otherMagic, passphrase), BackupError::badFormat);
}

TEST(BackupCrypto, BoxTooShortForNonceAndTagIsACutFile)
{
    const QByteArray file = BackupCrypto::seal(QByteArray(), passphrase);
    ASSERT_EQ(file.size(), 49);
    // Cut after one byte of the box, after the whole nonce (21 + 12) and one byte short of the
    // smallest valid file.
    for (const int length : {22, 33, 48})
        EXPECT_EQ(openFailure(file.left(length), passphrase), BackupError::badFormat) << length;
    // An empty archive is a valid result, so an empty return value does not mean failure.
    EXPECT_EQ(BackupCrypto::open(file, passphrase), QByteArray());
}

// What a file that does not open says about itself: with the right passphrase its archive's
// signature still decrypts, so cut or changed bytes are told apart from a wrong passphrase.
struct DamageCase
{
    const char *name;
    std::function<QByteArray(QByteArray)> damage;
    bool rightPassphrase;
    BackupError::Case expected;
};

class DamagedBackup : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedBackup, IsToldApartFromAWrongPassphrase)
{
    // The signature comes first, because that is what separates the two kinds of failure. The 4000
    // bytes after it give a file of 4057, whose middle, byte 2028, lies far behind the encrypted
    // signature.
    const QByteArray archive = QByteArrayLiteral("bplist00") + QByteArray(4000, 'p');
    const QByteArray file = GetParam().damage(BackupCrypto::seal(archive, passphrase));

    EXPECT_EQ(openFailure(file, GetParam().rightPassphrase ? passphrase : QStringLiteral("outra senha")),
              GetParam().expected);
}

// Flipping the lowest bit guarantees that the byte differs from what it was, which writing a fixed
// value would not.
QByteArray flipped(QByteArray file, qsizetype at)
{
    file[at] = char(file.at(at) ^ 0x01);
    return file;
}

// The cut after the signature keeps 57 bytes: header and salt, nonce, the 8 encrypted signature
// bytes, and 16 more standing where a tag is expected. The last row shows which reason wins when a
// file is both cut and opened with another passphrase: wrongPassphrase, since the signature does
// not decrypt.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedBackup,
    testing::Values(
        DamageCase{"CutInHalf", [](QByteArray f) { return f.left(f.size() / 2); }, true, BackupError::badFormat},
        DamageCase{"CutJustAfterTheSignature", [](QByteArray f) { return f.left(21 + 12 + 8 + 16); }, true,
                   BackupError::badFormat},
        DamageCase{"TagLost", [](QByteArray f) { return f.chopped(16); }, true, BackupError::badFormat},
        DamageCase{"ByteChangedInTheMiddle", [](QByteArray f) { return flipped(f, f.size() / 2); }, true,
                   BackupError::badFormat},
        DamageCase{"TagChanged", [](QByteArray f) { return flipped(f, f.size() - 1); }, true, BackupError::badFormat},
        DamageCase{"WholeFileOtherPassphrase", [](QByteArray f) { return f; }, false, BackupError::wrongPassphrase},
        DamageCase{"CutFileOtherPassphrase", [](QByteArray f) { return f.left(f.size() / 2); }, false,
                   BackupError::wrongPassphrase}),
    [](const testing::TestParamInfo<DamageCase> &info) { return std::string(info.param.name); });

// Both strings look the same on screen, but é is the bytes c3 a9 in one and 65 cc 81 in the other.
// Normalising before deriving the key would make files sealed with the decomposed form impossible
// to open.
TEST(BackupCrypto, PassphraseIsNotNormalised)
{
    const QString composed = QStringLiteral("caf\u00e9");
    const QString decomposed = QStringLiteral("cafe\u0301");

    const QByteArray file = BackupCrypto::seal(QByteArrayLiteral("archive"), composed);
    EXPECT_EQ(BackupCrypto::open(file, composed), QByteArrayLiteral("archive"));
    EXPECT_EQ(openFailure(file, decomposed), BackupError::wrongPassphrase);
}
