// Choosing a firmware image: a working copy is filled to whole blocks,
// checksummed and split into chunk files in the split folder beside the
// program; the chosen file itself is never written.
#include "velk_ui_mainwindow.h"
#include "ui_velk_ui_mainwindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

#include "app/debug_log.h"
#include "app/file_dialogs.h"
#include "app/message_boxes.h"
#include "firmware/firmware_image.h"

namespace {

QString split_failure_text(const SplitResult& r)
{
    switch (r.failure) {
    case SplitFailure::OpenInput:
    case SplitFailure::ReadInput:
        return Velk_ui_mainwindow::tr("无法读取固件文件：%1").arg(r.detail);
    case SplitFailure::CreateFolder:
        return Velk_ui_mainwindow::tr("无法创建分块目录：%1").arg(r.detail);
    case SplitFailure::RemoveOld:
        return Velk_ui_mainwindow::tr("无法删除旧的分块文件：%1").arg(r.detail);
    case SplitFailure::WriteChunk:
        return Velk_ui_mainwindow::tr("无法写入分块文件：%1").arg(r.detail);
    case SplitFailure::None:
        break;
    }
    return QString();
}

bool same_folder(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

void Velk_ui_mainwindow::on_pushButton_select_file_clicked()
{
    // The chunk list is what a running update sends.
    if (update_running)
        return;
    timer_read_all_data->stop();

    split_dir = QCoreApplication::applicationDirPath() + QStringLiteral("/bin_splitfile");
    if (!QDir().mkpath(split_dir)) {
        refuse_firmware(tr("无法创建分块目录：%1").arg(split_dir));
        return;
    }

    const QString path = FileDialogs::get_open_file_name(this, QStringLiteral("选择bin文件"), QString(),
                                                         QStringLiteral("(*.bin)"));
    if (path.isEmpty())
        return;

    // What the path names in the end: a link into the chunk folder is the
    // file it points to.
    const QFileInfo chosen(QFileInfo(path).canonicalFilePath());
    // Only a regular file has an end: a FIFO or a device would never stop
    // being read.
    if (chosen.filePath().isEmpty() || !chosen.isFile()) {
        refuse_firmware(tr("无法读取固件文件：%1").arg(path));
        return;
    }
    // The split empties the folder of .bin files and writes _NNNN.bin there.
    if (same_folder(chosen.absolutePath(), split_dir)) {
        refuse_firmware(tr("固件文件不能位于分块目录中：%1").arg(split_dir));
        return;
    }
    // Refused by its size before a byte of it is read.
    if (chosen.size() > firmware_max_image_bytes) {
        refuse_firmware(tr("固件文件过大：最多%1块，共%2字节").arg(firmware_max_chunks).arg(firmware_max_image_bytes));
        return;
    }

    QTemporaryDir work_dir;
    const QString work = work_dir.filePath(QStringLiteral("image.bin"));
    if (!work_dir.isValid() || !QFile::copy(chosen.filePath(), work)) {
        refuse_firmware(tr("无法读取固件文件：%1").arg(path));
        return;
    }
    QFile::setPermissions(work, QFile::ReadOwner | QFile::WriteOwner);
    const qint64 size = QFileInfo(work).size();
    if (size == 0) {
        refuse_firmware(tr("固件文件为空：%1").arg(path));
        return;
    }
    if (!pad_bin_file(work)) {
        refuse_firmware(tr("无法读取固件文件：%1").arg(path));
        return;
    }

    const quint16 crc = calculate_file_crc16(work);
    const SplitResult split = split_bin_file(work, split_dir + QStringLiteral("/"), firmware_block_size);
    if (!split.ok()) {
        refuse_firmware(split_failure_text(split));
        return;
    }
    // Every chunk this split wrote must be there, whole, one per block.
    const int expected = firmware_chunk_count(size);
    bool complete = split.written.size() == expected;
    for (const QString& name : split.written)
        complete = complete && QFileInfo(split_dir + QStringLiteral("/") + name).size() == firmware_block_size;
    if (!complete) {
        refuse_firmware(tr("分块文件与固件大小不符"));
        return;
    }

    firmware_crc_hi = crc >> 8;
    firmware_crc_lo = crc & 0xFF;
    list_split_bin_files(split_dir + QStringLiteral("/"), split.written);
    ui->lineEdit_select_file->setText(path);
    delay_ms(2000);
}

bool Velk_ui_mainwindow::pad_bin_file(QString path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        qCDebug(velkLog) << "Failed to open file:" << path;
        return false;
    }
    const qint64 size = file.size();
    if (size == 0) {
        qCDebug(velkLog) << "File is empty!";
        return false;
    }
    const qint64 fill = firmware_fill_size(size);
    const qint64 target = size + fill;
    if (fill == 0) {
        qCDebug(velkLog) << "File size is already a multiple of" << 2 << "KB:" << size << "bytes";
        return true;
    }
    qCDebug(velkLog) << "Original size:" << size << "bytes";
    qCDebug(velkLog) << "Padding with" << fill << "bytes of 0xFF to reach" << target << "bytes";
    const QByteArray padding(int(fill), firmware_fill_byte);
    const bool written = file.seek(size) && file.write(padding) == fill && file.flush();
    file.close();
    if (!written) {
        qCDebug(velkLog) << "Failed to write padding bytes!";
        return false;
    }
    qCDebug(velkLog) << "File padded successfully. New size:" << target << "bytes";
    return true;
}

void Velk_ui_mainwindow::list_split_bin_files(QString dir, const QStringList& written)
{
    // Only what this split wrote: a stray .bin or .BIN in the folder is no chunk.
    QStringList names;
    for (const QString& name : written)
        if (QFileInfo(dir + name).isFile())
            names << name;
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    split_file_names.clear();
    for (const QString& name : names) {
        split_file_names << name;
        ui->textBrowser->append(name);
    }
    split_file_count = split_file_names.size();
}

void Velk_ui_mainwindow::refuse_firmware(const QString& reason)
{
    split_file_names.clear();
    split_file_count = 0;
    firmware_crc_hi = 0;
    firmware_crc_lo = 0;
    ui->lineEdit_select_file->clear();
    ui->textBrowser->append(reason);
    MessageBoxes::warning(this, tr("错误"), reason);
}
