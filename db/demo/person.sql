-- Demo content of the personnel database: departments, posts and employees; one employee
-- has neither a department nor a post, another has a department but no post.

insert into Firm (FirmCode, FirmName) values (1, 'ООО «Ромашка», администрация');
insert into Firm (FirmCode, FirmName) values (2, 'Отдел кадров');
insert into Firm (FirmCode, FirmName) values (3, 'Производственный цех № 1');

insert into Post (PostCode, PostName) values (1, 'Инженер по охране труда');
insert into Post (PostCode, PostName) values (2, 'Электромонтёр');
insert into Post (PostCode, PostName) values (3, 'Специалист по кадрам');
insert into Post (PostCode, PostName) values (4, 'Начальник цеха');

insert into Person (PersCode, Fio, FirmCode, PostCode) values (1, 'Иванов Иван Иванович', 1, 1);
insert into Person (PersCode, Fio, FirmCode, PostCode) values (2, 'Петрова Мария Сергеевна', 2, 3);
insert into Person (PersCode, Fio, FirmCode, PostCode) values (3, 'Сидоров Пётр Алексеевич', 3, 2);
insert into Person (PersCode, Fio, FirmCode, PostCode) values (4, 'Кузнецова Анна Викторовна', 3, 4);
insert into Person (PersCode, Fio, FirmCode, PostCode) values (5, 'Смирнов Алексей Николаевич', null, null);
insert into Person (PersCode, Fio, FirmCode, PostCode) values (6, 'Фёдоров Фёдор Фёдорович', 1, null);

set generator GN_FIRMCODE to 3;
set generator GN_POSTCODE to 4;
set generator GN_PERSCODE to 6;
