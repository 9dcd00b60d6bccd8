/*
 * Checksums a firmware image and cuts it into block-sized files for sending. The CRC runs byte by
 * byte through a table built on first use, and works on data in memory or on a whole file.
 * Padding, chunk count and splitting all rest on firmware_block_size, so a padded image and the
 * chunk files hold the same bytes. Splitting clears old chunks first, then writes numbered files
 * and stops at the first failure.
 */
#include "firmware/firmware_image.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cstdio>

#include "app/debug_log.h"

namespace {

constexpr quint16 crc_start = 0xFFFF;
constexpr quint16 crc_polynomial_reflected = 0xA001;
constexpr quint16 crc_unreadable_file = 1;

// Each entry is a byte pushed through eight shifts, lowest bit first. For 128, seven shifts leave
// 1 and the eighth gives 0xA001.
std::array<quint16, 256> make_crc_table()
{
    std::array<quint16, 256> table{};
    for (unsigned n = 0; n < 256; ++n) {
        quint16 c = quint16(n);
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1u) ? quint16((c >> 1) ^ crc_polynomial_reflected) : quint16(c >> 1);
        table[n] = c;
    }
    return table;
}

} // namespace

quint16 crc16_modbus(const char* data, qint64 size)
{
    static const std::array<quint16, 256> table = make_crc_table();
    quint16 crc = crc_start;
    for (qint64 i = 0; i < size; ++i)
        crc = quint16((crc >> 8) ^ table[(crc ^ quint8(data[i])) & 0xFFu]);
    return crc;
}

quint16 crc16_modbus(const QByteArray& data)
{
    return crc16_modbus(data.constData(), data.size());
}

// Covers the file's bytes as stored, without the fill that padding would add.
quint16 calculate_file_crc16(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "无法打开文件\n");
        return crc_unreadable_file;
    }
    const QByteArray bytes = file.readAll();
    const quint16 crc = crc16_modbus(bytes);
    std::printf("CRC校验结果: 0x%x\n", unsigned(crc));
    std::fflush(stdout);
    return crc;
}

// An exact multiple, 0 included, must give 0; the subtraction alone would add a whole block of
// fill.
qint64 firmware_fill_size(qint64 size)
{
    const qint64 rest = size % firmware_block_size;
    return rest == 0 ? 0 : firmware_block_size - rest;
}

QByteArray pad_firmware_image(const QByteArray& image)
{
    QByteArray out = image;
    out.append(QByteArray(int(firmware_fill_size(image.size())), firmware_fill_byte));
    return out;
}

// Rounds up, so a partly filled last block counts; size 0 gives 0.
int firmware_chunk_count(qint64 size)
{
    return int((size + firmware_block_size - 1) / firmware_block_size);
}

// Four digits is a minimum width: 7 gives _0007.bin, 10000 gives _10000.bin.
QString firmware_chunk_file_name(int k)
{
    return QStringLiteral("_%1.bin").arg(k, 4, 10, QLatin1Char('0'));
}

SplitResult split_bin_file(const QString& input_path, const QString& output_dir, int /*block_size*/)
{
    SplitResult result;
    // Names already in result.written stay there on failure, telling the caller which chunks were
    // finished.
    const auto fail = [&result](SplitFailure failure, const QString& detail) {
        result.failure = failure;
        result.detail = detail;
        return result;
    };
    QFile input(input_path);
    if (!input.open(QIODevice::ReadOnly)) {
        qCCritical(velkLog) << "无法打开输入文件:" << input.errorString();
        return fail(SplitFailure::OpenInput, input.errorString());
    }
    QDir dir(output_dir);
    if (!dir.exists() && !dir.mkpath(QStringLiteral("."))) {
        qCCritical(velkLog) << "无法创建输出目录:" << dir.absolutePath();
        return fail(SplitFailure::CreateFolder, dir.absolutePath());
    }

    // Old chunks of an earlier image go first.
    const QFileInfoList old = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    // A shorter new image would otherwise leave higher-numbered chunks of the old one behind.
    for (const QFileInfo& info : old) {
        if (info.suffix() == QLatin1String("bin") && !QFile::remove(info.absoluteFilePath())) {
            qCCritical(velkLog) << "无法删除旧文件:" << info.fileName();
            return fail(SplitFailure::RemoveOld, info.fileName());
        }
    }

    qint64 remaining = input.size();
    int k = 0;
    while (remaining > 0) {
        const qint64 asked = qMin<qint64>(remaining, firmware_block_size);
        QByteArray block = input.read(asked);
        if (block.size() != asked) {
            qCCritical(velkLog) << "无法读取输入文件:" << input.errorString();
            return fail(SplitFailure::ReadInput, input.errorString());
        }
        // Adds nothing to a full block; only the last can be short.
        block.append(QByteArray(firmware_block_size - block.size(), firmware_fill_byte));

        const QString name = firmware_chunk_file_name(k);
        // Joined without a separator, so output_dir must end in one.
        QFile out(output_dir + name);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(block) != block.size()
            || !out.flush()) {
            qCCritical(velkLog) << "无法写入输出文件:" << out.errorString();
            return fail(SplitFailure::WriteChunk, output_dir + name + QStringLiteral(": ") + out.errorString());
        }
        out.close();
        result.written << name;
        ++k;
        remaining -= asked;
    }
    return result;
}
